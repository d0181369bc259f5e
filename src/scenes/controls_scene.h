// "Controls": the scene of the controls and accessibility screen, opened from the main menu's settings.
#pragma once

namespace sb {
class Engine;
}

namespace game {

void buildControlsScene(sb::Engine& engine);

}  // namespace game
