// Builders of the two showcase screens: "DriverSelection" (from the garage) and "BikeSelection".
#pragma once

namespace sb {
class Engine;
}

namespace game {

void buildDriverSelectionScene(sb::Engine& engine);
void buildBikeSelectionScene(sb::Engine& engine);

}  // namespace game
