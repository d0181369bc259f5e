// Driving-level costs headless at 60 Hz: one frame of the busiest city level and of a hill level, and whole
// levels of each scene driven by the autopilot (game seconds played per wall-clock second), loaded as a
// player's game loads them (walking surfaces from the data folder's cache) and, apart, as a first start does.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "driving/autopilot.h"
#include "driving/game_controller.h"
#include "platform/core/engine.h"
#include "platform/harness/play_harness.h"
#include "platform/store/prefs.h"
#include "scenes/build_list.h"

namespace {

/// The city level with the most checkpoints and traffic.
constexpr int kBusiestCityLevel = 9;
/// Game seconds driven before frames are timed: traffic moving, the passenger aboard.
constexpr double kWarmUpSeconds = 30;

/// A data folder for the whole run, as a player's game has one.
const std::filesystem::path& dataFolder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "sb-bench-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    return made ? std::filesystem::path(made) : std::filesystem::path();
  }();
  return folder;
}

sb::EngineDef withData(bool cached) {
  sb::EngineDef def;
  if (cached) def.dataFolder = dataFolder();
  return def;
}

/// A level opened, confirmed and handed to the autopilot.
struct Level {
  sb::Engine engine;
  sb::PlayHarness play{engine};

  Level(const char* mode, const char* scene, int number, bool cached = true) : engine(withData(cached)) {
    engine.prefs().setFsync(false);
    engine.scenes().setBuildList(game::buildList());
    engine.prefs().setString("Mode", mode);
    engine.prefs().setInt("CurrentLevel", number);
    engine.prefs().setInt("Tutorial_end", 1);
    engine.scenes().switchNow(engine.scenes().buildIndexOf(scene));
    play.runFrames(2);
    if (GameController* gc = GameController::ins.get()) gc->instructionok();
    for (auto* pilot : engine.findObjectsOfType<Autopilot>(true)) pilot->setEnabled(true);
  }
  ~Level() { engine.shutdown(); }

  static bool over() {
    GameController* gc = GameController::ins.get();
    return !gc || gc->islevelcompleted || gc->m_IsLevelFailed;
  }
};

/// One frame of a level after the warm-up; a level that ends is opened afresh outside the timing.
void BM_LevelFrame(benchmark::State& state, const char* mode, const char* scene, int number) {
  auto level = std::make_unique<Level>(mode, scene, number);
  level->play.runSeconds(kWarmUpSeconds);
  for (auto _ : state) {
    if (Level::over()) {
      state.PauseTiming();
      level = std::make_unique<Level>(mode, scene, number);
      level->play.runSeconds(kWarmUpSeconds);
      state.ResumeTiming();
    }
    level->engine.tick(sb::PlayHarness::kFrameSeconds);
  }
}
BENCHMARK_CAPTURE(BM_LevelFrame, busiest_city, "City_Day", "Baked School Bus", kBusiestCityLevel)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LevelFrame, hill_road_9, "offRoad", "Hill Road", 9)->Unit(benchmark::kMicrosecond);

/// Plays one level from load to its end; reports game seconds per wall second. `cached`: the walking
/// surface comes from the data folder, where an earlier start left it (one untimed load puts it there).
void BM_WholeLevelByAutopilot(benchmark::State& state, const char* mode, const char* scene, int number, bool cached) {
  if (cached) Level warm(mode, scene, number);
  double gameSeconds = 0;
  int completed = 0;
  for (auto _ : state) {
    Level level(mode, scene, number, cached);
    // Ten minutes of game time is more than any level allows.
    for (int frame = 0; frame < 36000 && !Level::over(); ++frame) {
      level.engine.tick(sb::PlayHarness::kFrameSeconds);
      gameSeconds += sb::PlayHarness::kFrameSeconds;
    }
    completed += GameController::ins && GameController::ins->islevelcompleted ? 1 : 0;
  }
  state.counters["game_per_wall"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
  state.counters["completed"] = completed;
}
BENCHMARK_CAPTURE(BM_WholeLevelByAutopilot, city_day_1, "City_Day", "Baked School Bus", 1, true)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK_CAPTURE(BM_WholeLevelByAutopilot, city_day_9, "City_Day", "Baked School Bus", kBusiestCityLevel, true)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK_CAPTURE(BM_WholeLevelByAutopilot, night_9, "City_Night", "Night", 9, true)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK_CAPTURE(BM_WholeLevelByAutopilot, hill_road_9, "offRoad", "Hill Road", 9, true)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK_CAPTURE(BM_WholeLevelByAutopilot, city_day_1_first_start, "City_Day", "Baked School Bus", 1, false)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

}  // namespace
