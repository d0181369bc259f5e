// Load-time costs of the model kit: a whole driving scene built (its geometry made once per load), and the
// hill map's terrain mesh on its own.
#include <benchmark/benchmark.h>

#include <cmath>

#include "art/terrain_model.h"
#include "platform/core/engine.h"
#include "platform/harness/play_harness.h"
#include "platform/render/mesh.h"
#include "platform/store/prefs.h"
#include "scenes/build_list.h"

namespace {

// Times how long model building takes at two sizes: a whole scene switch with its first frame, and
// one terrain mesh alone. loadScene makes a single engine and stores the mode, level and tutorial
// settings before the first switch, so neither step is timed. Each iteration then switches to the
// same scene again.
void loadScene(benchmark::State& state, const char* mode, const char* scene) {
  sb::Engine engine;
  sb::PlayHarness play{engine};
  engine.scenes().setBuildList(game::buildList());
  engine.prefs().setString("Mode", mode);
  engine.prefs().setInt("CurrentLevel", 1);
  engine.prefs().setInt("Tutorial_end", 1);
  for (auto _ : state) {
    engine.scenes().switchNow(engine.scenes().buildIndexOf(scene));
    play.runFrames(1);
  }
  engine.shutdown();
}

void BM_LoadCityScene(benchmark::State& state) { loadScene(state, "City_Day", "Baked School Bus"); }
void BM_LoadHillScene(benchmark::State& state) { loadScene(state, "offRoad", "Hill Road"); }
BENCHMARK(BM_LoadCityScene)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadHillScene)->Unit(benchmark::kMillisecond);

void BM_HillTerrainMesh(benchmark::State& state) {
  art::TerrainModelDef def;
  // Sine times cosine stays within -1 and 1, so heights run from 0 to 16.
  def.height = [](float x, float z) { return 8 + 8 * std::sin(x * 0.02f) * std::cos(z * 0.017f); };
  // Reading the triangle count gives the optimizer a result it must keep.
  for (auto _ : state) benchmark::DoNotOptimize(art::terrainMesh(def)->triangleCount());
}
BENCHMARK(BM_HillTerrainMesh)->Unit(benchmark::kMillisecond);

}  // namespace
