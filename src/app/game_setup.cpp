// The game's build list into the engine, and the runner hooks that need game types.
#include "app/game_setup.h"

#include "app/window/window.h"
#include "carwash/local_date_time.h"
#include "carwash/wash_bot.h"
#include "carwash/wash_menu_bot.h"
#include "driving/autopilot.h"
#include "driving/parking_autopilot.h"
#include "othermodes/ramp_autopilot.h"
#include "platform/core/engine.h"
#include "platform/store/data_folder.h"
#include "scenes/build_list.h"

namespace app {

void startGame(sb::Engine& engine) {
  // Screenshots and the analytics log may be written before the first save creates the folder.
  if (const auto& folder = engine.application().persistentDataPath(); !folder.empty())
    sb::ensureFolder(folder, engine.log());
  engine.scenes().setBuildList(game::buildList());
  engine.scenes().switchNow(0);
}

void useHeadlessCalendar() {
  LocalDateTime::clock = [] { return LocalDateTime{2027, 1, 4, 12, 0, 0}; };
}

RunnerHooks gameHooks() {
  RunnerHooks hooks;
  // Every bot holds the player's own axes and keys, so the vehicle's input driver stays on under it.
  hooks.autopilot = [](sb::Engine& engine, bool on) {
    bool found = false;
    auto toggle = [&](auto pilots) {
      for (auto* pilot : pilots) pilot->setEnabled(on), found = true;
    };
    toggle(engine.findObjectsOfType<Autopilot>(true));
    toggle(engine.findObjectsOfType<RampAutopilot>(true));
    toggle(engine.findObjectsOfType<ParkingAutopilot>(true));
    toggle(engine.findObjectsOfType<WashBot>(true));
    toggle(engine.findObjectsOfType<WashMenuBot>(true));
    return found;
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
