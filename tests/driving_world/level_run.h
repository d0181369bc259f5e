// A driving level played by the autopilot on the game's real scenes, at 60 Hz, with what it shows read back.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/game_setup.h"
#include "driving/autopilot.h"
#include "driving/game_controller.h"
#include "platform/core/engine.h"
#include "platform/harness/play_harness.h"
#include "platform/store/prefs.h"
#include "scenes/level_layout.h"
#include "support/game_engine.h"

namespace world_test {

/// The "Mode" each driving scene is reached from.
inline const char* modeOf(const std::string& scene) {
  if (scene == "Night") return "City_Night";
  if (scene == "Hill Road") return "offRoad";
  return "City_Day";
}

/// The layout behind a driving scene, read as the scene reads it; a file that does not load fails the test.
inline game::SceneLayout layoutOf(const std::string& scene) {
  auto r = game::loadSceneLayout(game::sceneFileFor(scene, game::assetsDir()), game::assetsDir());
  EXPECT_TRUE(r.layout) << r.error;
  return r.layout ? *r.layout : game::SceneLayout{};
}

/// One game on a data folder (or in memory), opened straight at a driving level.
struct LevelRun : sb::test::GameEngine {
  explicit LevelRun(const std::filesystem::path& folder = {}) : GameEngine(folder) {}

  /// Loads `scene` at level `number` (1..9) with the first bus and leaves it at the instruction. False when
  /// the instruction does not show.
  bool open(const std::string& scene, int number, int bus = 0) {
    engine.prefs().setString("Mode", modeOf(scene));
    engine.prefs().setInt("CurrentLevel", number);
    engine.prefs().setInt("@currentBus", bus);
    engine.prefs().setInt("Tutorial_end", 1);
    switchTo(scene);
    play.runFrames(2);
    return play.shown("Canvas/instructionpnl");
  }

  /// As `open`, then confirms the instruction and hands the wheel to the autopilot. False when any step of
  /// that fails.
  bool start(const std::string& scene, int number, int bus = 0) {
    if (!open(scene, number, bus) || !play.press("Canvas/instructionpnl/BTNOk")) return false;
    return app::gameHooks().autopilot(engine, true);
  }

  GameController* gc() const { return GameController::ins.get(); }

  /// Runs until the completion panel shows, the level fails, or `maxSeconds` have passed; true when
  /// completed. `eachFrame` looks on after every frame.
  bool runToEnd(double maxSeconds, const std::function<void()>& eachFrame = {}) {
    const int frames = static_cast<int>(maxSeconds / sb::PlayHarness::kFrameSeconds);
    for (int i = 0; i < frames; ++i) {
      GameController* c = gc();
      if (!c || c->m_IsLevelFailed) return false;
      if (c->islevelcompleted && play.shown("Canvas/leveluppnl")) return true;
      play.runFrames(1);
      if (eachFrame) eachFrame();
    }
    return false;
  }

  /// Where the bus and the bot were when a run went wrong.
  std::string describe() const {
    GameController* c = gc();
    if (!c) return "no level controller";
    sb::Object* bus = c->currentBus();
    auto* pilot = engine.findObjectOfType<Autopilot>(true);
    std::string s = "time left " + std::to_string(c->m_GameTime) + ", failed " + std::to_string(c->m_IsLevelFailed);
    if (bus) {
      sb::Vector3 p = bus->transform().position();
      s += ", bus at (" + std::to_string(p.x) + ", " + std::to_string(p.z) + ")";
    }
    if (pilot) s += ", autopilot phase " + std::to_string(static_cast<int>(pilot->phase()));
    return s;
  }
};

}  // namespace world_test
