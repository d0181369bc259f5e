// The driving scenes' screen: HUD, controls, instruction, pause, refill, complete and fail panels, and the
// level's sound sources, all handed to the level controller and bound to its operations by name.
#pragma once

#include <string>

class GameController;

namespace sb {
class Engine;
}

namespace game {

/// Which retry operations the scene's panels call ("day", "night" or "hillroad").
struct HudStyle {
  std::string retryComplete;  ///< e.g. "BTNRetryday"
  std::string retryFail;      ///< e.g. "BTNRetry_day_pnlfail"
};

void buildDrivingHud(sb::Engine& engine, GameController& gc, const HudStyle& style);

}  // namespace game
