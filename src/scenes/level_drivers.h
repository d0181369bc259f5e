// The drivers a level can seat in its bus, as the level controller's driver models.
#pragma once

class GameController;

namespace sb {
class Engine;
}

namespace game {

/// Builds the game's drivers (seated, hidden until the controller shows the chosen one) as `gc`'s driver
/// models, with the component that dresses them from the stored outfits and seats the chosen one.
void addLevelDrivers(sb::Engine& engine, GameController& gc);

}  // namespace game
