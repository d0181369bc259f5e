// Walking-surface costs on a 400 m town with 100 blocks: building, nearest point, a path across, 8 agents walking.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/builder.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_builder.h"

namespace {

using namespace sb;

/// 400 m of ground, 10 by 10 blocks of 30 m with 10 m streets between them.
NavGeometry town() {
  NavGeometry g;
  g.addQuad({-200, 0, -200}, {-200, 0, 200}, {200, 0, 200}, {200, 0, -200}, 0);
  for (int i = 0; i < 10; ++i)
    for (int j = 0; j < 10; ++j) {
      // Block corners step by 40 m from -195 to 165, so the last block ends at 195 and a 5 m strip
      // is left around the town.
      const float x = -195.f + 40.f * static_cast<float>(i), z = -195.f + 40.f * static_cast<float>(j);
      g.addBox({x, 0, z}, {x + 30, 12, z + 30}, NavAreas::kNotWalkable);
    }
  return g;
}

// Built on the first call and shared by the query benchmarks, which fetch it before their loops so
// that the build is not timed.
const NavSurface& builtTown() {
  static Log log;
  static NavSurface surface;
  if (!surface.valid()) surface.build(town(), NavBuildSettings{}, log);
  return surface;
}

void BM_BuildTown(benchmark::State& state) {
  const NavGeometry g = town();
  Log log;
  for (auto _ : state) {
    NavSurface s;
    benchmark::DoNotOptimize(s.build(g, NavBuildSettings{}, log));
  }
}
BENCHMARK(BM_BuildTown)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_NearestPoint(benchmark::State& state) {
  const NavSurface& s = builtTown();
  // The fixed seed repeats the same points from run to run.
  Random random(1);
  std::vector<Vector3> points;
  // The points ignore the blocks, which cover 90,000 of the 160,000 square metres, so over half
  // are expected to fall inside a block's outline.
  for (int i = 0; i < 1024; ++i) points.push_back({random.range(-200.f, 200.f), 0.5f, random.range(-200.f, 200.f)});
  std::size_t i = 0;
  // The mask wraps the index from 1023 to 0, which works only while the point count is a power of
  // two.
  for (auto _ : state) benchmark::DoNotOptimize(s.samplePosition(points[i++ & 1023], 2));
}
BENCHMARK(BM_NearestPoint)->Unit(benchmark::kMicrosecond);

void BM_PathAcrossTown(benchmark::State& state) {
  const NavSurface& s = builtTown();
  for (auto _ : state) {
    // Both ends lie in the outer strip, 3 m outside the corner blocks.
    NavPath p = s.calculatePath({-198, 0, -198}, {198, 0, 198});
    benchmark::DoNotOptimize(p.corners.data());
  }
  state.counters["polygons"] = static_cast<double>(s.triangulation().areas.size());
  // Runs the query once more after the loop, so counting corners adds nothing to the timing.
  state.counters["corners"] = static_cast<double>(s.calculatePath({-198, 0, -198}, {198, 0, 198}).corners.size());
}
BENCHMARK(BM_PathAcrossTown)->Unit(benchmark::kMicrosecond);

/// One 60 Hz frame of an engine whose only work is 8 agents walking between random street points.
void BM_EightAgentsFrame(benchmark::State& state) {
  Engine engine;
  NavBuilder& nav = engine.service<NavBuilder>();
  nav.build(town());
  std::vector<NavAgent*> agents;
  for (int i = 0; i < 8; ++i) {
    // Starts run from x = -197.5 to 82.5, midway across the strip along one edge.
    const float x = -197.5f + 40.f * static_cast<float>(i);
    agents.push_back(&build::object(engine, "Walker").at({x, 0, -197.5f}).add<NavAgent>());
  }
  for (auto _ : state) {
    // An agent gets a new target only when no path is pending and it has none or is within 0.5 m
    // of the end. If no random point is found it stays idle and asks again next frame.
    for (NavAgent* a : agents)
      if (!a->pathPending() && (!a->hasPath() || a->remainingDistance() <= 0.5f))
        if (auto p = nav.surface().randomPoint(engine.random())) a->setDestination(*p);
    engine.tick(1.0 / 60);
  }
}
BENCHMARK(BM_EightAgentsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
