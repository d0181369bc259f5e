// The game's build list into the engine, and the runner hooks that need game types.
#include "app/game_setup.h"

#include "platform/core/engine.h"
#include "scenes/build_list.h"

namespace app {

void startGame(sb::Engine& engine) {
  engine.scenes().setBuildList(game::buildList());
  engine.scenes().switchNow(0);
}

RunnerHooks gameHooks() {
  RunnerHooks hooks;
  hooks.autopilot = [](sb::Engine&, bool) { return false; };
  return hooks;
}

}  // namespace app
