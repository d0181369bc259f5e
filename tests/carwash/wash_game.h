// A game for car-wash tests: the wash scene between a stand-in car selection, run at 60 Hz through the harness.
#pragma once

#include <string>

#include "carwash/_2d_game_data.h"
#include "carwash/_2d_gameplay.h"
#include "carwash/_2d_tutorial.h"
#include "carwash/items_slider.h"
#include "carwash/level_transition.h"
#include "carwash/move_vehicle.h"
#include "carwash/wash_bot.h"
#include "platform/core/engine.h"
#include "platform/harness/play_harness.h"
#include "platform/store/prefs.h"
#include "scenes/carwash_scene.h"

namespace wash_test {

inline sb::EngineDef definition(std::uint64_t seed) {
  sb::EngineDef def;
  def.seed = seed;
  return def;
}

/// One wash of vehicle `index` (catalogue order) with the engine's random source seeded by `seed`.
struct WashGame {
  explicit WashGame(int index, std::uint64_t seed = 7) : engine(definition(seed)), play(engine) {
    _2DGameData::ResetForTests();
    _2DTutorial::ResetStatics();
    LevelTransition::bFirstStart = true;
    ItemsSlider::ActiveItemNo = index + 1;
    engine.scenes().setBuildList({{"SelectCar", [](sb::Engine&) {}}, {"Gameplay", game::buildCarWashGameplayScene}});
    engine.scenes().switchNow(1);
    play.runFrames(1);
  }
  ~WashGame() { _2DGameData::ResetForTests(); }

  _2DGameplay& flow() { return *_2DGameplay::Instance; }
  MoveVehicle& stage() { return *engine.findObjectOfType<MoveVehicle>(); }
  void runSeconds(double s) { play.runSeconds(s); }
  bool listed(const std::string& list, int id) {
    char text[4];
    std::snprintf(text, sizeof text, "%02d", id);
    return list.find(text) != std::string::npos;
  }

  /// Runs frames until `done` holds; false after `seconds`.
  template <class F>
  bool runUntil(F done, double seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
      if (done()) return true;
      play.runFrames(1);
    }
    return done();
  }
  /// Past the drive-in and the tool-row introduction.
  void skipIntroduction() { runSeconds(4.5); }

  sb::Engine engine;
  sb::PlayHarness play;
};

/// The first seed from 1 whose tool selection for `vehicle` satisfies `wanted` (the removed list).
template <class F>
std::uint64_t seedWhere(int vehicle, F wanted) {
  for (std::uint64_t seed = 1; seed < 500; ++seed) {
    WashGame game(vehicle, seed);
    if (wanted(game.flow().RemovedToolsList)) return seed;
  }
  return 0;
}

}  // namespace wash_test
