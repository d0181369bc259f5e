// A ramp stunt level on the game's real scene at 60 Hz, opened straight at a level with a chosen vehicle.
#pragma once

#include <filesystem>
#include <string>

#include "app/game_setup.h"
#include "othermodes/game_play.h"
#include "platform/core/engine.h"
#include "platform/harness/play_harness.h"
#include "platform/store/prefs.h"
#include "platform/vehicle/vehicle_controller.h"
#include "support/game_engine.h"

namespace ramp_test {

struct RampRun : sb::test::GameEngine {
  explicit RampRun(const std::filesystem::path& folder = {}) : GameEngine(folder) {}

  /// Opens "MainScene_RampCar" at level `number` (1..) with vehicle `vehicle`, and runs `seconds`.
  void open(int number, int vehicle = 0, double seconds = 0.1) {
    engine.prefs().setString("Mode", "rampMode");
    engine.prefs().setInt("CurrentLevel", number);
    engine.prefs().setInt("PlayerIndex", vehicle);
    switchTo("MainScene_RampCar");
    play.runSeconds(seconds);
  }

  GamePlay& gp() const { return *GamePlay::instance.get(); }
  sb::VehicleController& car() const { return *gp().vehicle(); }

  /// Runs until the complete panel shows or the level fails, at most `maxSeconds`; true when completed.
  bool runToEnd(double maxSeconds) {
    for (int f = 0; f < static_cast<int>(maxSeconds * 60); ++f) {
      if (play.shown("RampCanvas/LevelCompletePanel")) return true;
      if (GamePlay::instance && gp().IsLevelFailed && !play.shown("RampCanvas/ReviveButton")) return false;
      play.runFrames(1);
    }
    return false;
  }

};

}  // namespace ramp_test
