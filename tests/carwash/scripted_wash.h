// The whole game under the headless runner as a fresh start of the app meets the car wash's statics.
#pragma once

#include <string>

#include "menu_statics.h"
#include "platform/core/log.h"
#include "platform/harness/play_harness.h"
#include "platform/store/prefs.h"
#include "support/main_menu_road.h"
#include "support/scripted_game.h"

namespace wash_test {

struct ScriptedWash : sb::test::ScriptedGame {
  explicit ScriptedWash(std::uint64_t seed, const std::filesystem::path& folder = {}) : ScriptedGame(seed, folder) {
    resetMenuStatics();
    app::useHeadlessCalendar();
    engine.prefs().setFsync(false);
    app::startGame(engine);
  }
  ~ScriptedWash() {
    engine.shutdown();
    resetMenuStatics();
  }
  /// True when `text` ran to its end and passed.
  bool passes(std::string_view text) { return run(text) == app::RunResult::Passed; }
  /// The bots' steps and every warning, for a failure's message.
  std::string story() {
    std::string out = transcript.str();
    for (const auto& line : engine.log().lines())
      if (line.text.find("bot:") != std::string::npos || line.level != sb::LogLevel::Info)
        out += line.text + "\n";
    return out;
  }
  std::string stars() const { return play.text("Canvas/StarsPill/Stars").value_or("<none>"); }
};

/// From the start-up scene by the garage and the mode screen into the car wash's menu scene.
inline const std::string kScriptIntoTheCarWash = std::string(sb::test::kScriptToTheGarage) + R"(wait 1
click Garage/Play
scene ModeSelection
click ModeCanvas/CarWash
scene Splash
scene MainScene
)";

}  // namespace wash_test
