// Ramp stunt costs headless at 60 Hz: one frame of the busiest ramp level, and whole levels driven by the
// bot through the player's axes (game seconds played per wall-clock second).
#include <benchmark/benchmark.h>

#include <memory>

#include "app/game_setup.h"
#include "othermodes/game_play.h"
#include "platform/core/engine.h"
#include "platform/harness/play_harness.h"
#include "platform/store/prefs.h"
#include "scenes/build_list.h"

namespace {

/// The level with the most pieces, pickups and obstacles.
constexpr int kBusiestRampLevel = 6;
/// Seconds of countdown before the vehicle may drive.
constexpr double kCountdownSeconds = 6.6;

struct RampLevel {
  sb::Engine engine;
  sb::PlayHarness play{engine};

  explicit RampLevel(int number) {
    engine.scenes().setBuildList(game::buildList());
    engine.prefs().setString("Mode", "rampMode");
    engine.prefs().setInt("CurrentLevel", number);
    engine.prefs().setInt("PlayerIndex", (number - 1) % 3);
    engine.scenes().switchNow(engine.scenes().buildIndexOf("MainScene_RampCar"));
    play.runSeconds(kCountdownSeconds);
    app::gameHooks().autopilot(engine, true);
  }
  ~RampLevel() { engine.shutdown(); }

  static bool over() {
    GamePlay* gp = GamePlay::instance.get();
    return !gp || gp->IsLevelCompleted || gp->IsLevelFailed;
  }
};

void BM_BusiestRampLevelFrame(benchmark::State& state) {
  auto level = std::make_unique<RampLevel>(kBusiestRampLevel);
  for (auto _ : state) {
    if (RampLevel::over()) {
      state.PauseTiming();
      level = std::make_unique<RampLevel>(kBusiestRampLevel);
      state.ResumeTiming();
    }
    level->engine.tick(sb::PlayHarness::kFrameSeconds);
  }
}
BENCHMARK(BM_BusiestRampLevelFrame)->Unit(benchmark::kMicrosecond);

void BM_WholeRampLevelByAutopilot(benchmark::State& state) {
  double gameSeconds = 0;
  int completed = 0;
  for (auto _ : state) {
    RampLevel level(static_cast<int>(state.range(0)));
    gameSeconds += kCountdownSeconds;
    for (int frame = 0; frame < 36000 && !RampLevel::over(); ++frame) {
      level.engine.tick(sb::PlayHarness::kFrameSeconds);
      gameSeconds += sb::PlayHarness::kFrameSeconds;
    }
    completed += GamePlay::instance && GamePlay::instance->IsLevelCompleted ? 1 : 0;
  }
  state.counters["game_per_wall"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
  state.counters["completed"] = completed;
}
BENCHMARK(BM_WholeRampLevelByAutopilot)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
