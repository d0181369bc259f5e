// The game's build list into the engine, and the runner hooks that need game types.
#include "app/game_setup.h"

#include "app/window/window.h"
#include "driving/autopilot.h"
#include "driving/parking_autopilot.h"
#include "othermodes/ramp_autopilot.h"
#include "platform/core/engine.h"
#include "platform/store/data_folder.h"
#include "platform/vehicle/keyboard_driver.h"
#include "scenes/build_list.h"

namespace app {

void startGame(sb::Engine& engine) {
  // Screenshots and the analytics log may be written before the first save creates the folder.
  if (const auto& folder = engine.application().persistentDataPath(); !folder.empty())
    sb::ensureFolder(folder, engine.log());
  engine.scenes().setBuildList(game::buildList());
  engine.scenes().switchNow(0);
}

RunnerHooks gameHooks() {
  RunnerHooks hooks;
  hooks.autopilot = [](sb::Engine& engine, bool on) {
    // The ramp course's bot holds the player's own axes, so the keyboard's driver stays on.
    if (auto ramp = engine.findObjectsOfType<RampAutopilot>(true); !ramp.empty()) {
      for (auto* pilot : ramp) pilot->setEnabled(on);
      return true;
    }
    if (auto parking = engine.findObjectsOfType<ParkingAutopilot>(true); !parking.empty()) {
      for (auto* pilot : parking) pilot->setEnabled(on);
      return true;
    }
    auto pilots = engine.findObjectsOfType<Autopilot>(true);
    if (pilots.empty()) return false;
    // The bot and the keyboard write the same input record: only one of them drives.
    for (auto* pilot : pilots) pilot->setEnabled(on);
    for (auto* keys : engine.findObjectsOfType<sb::KeyboardDriver>(true)) keys->setEnabled(!on);
    return true;
  };
  hooks.screenshot = [](sb::Engine& engine, const std::string& file) {
    std::filesystem::path path(file);
    if (path.is_relative() && !engine.application().persistentDataPath().empty())
      path = engine.application().persistentDataPath() / path;
    return renderScreenshot(engine, path.string(), 1280, 720);
  };
  return hooks;
}

}  // namespace app
