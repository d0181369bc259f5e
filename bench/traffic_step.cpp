// Cost of one traffic step as the number of cars grows: a town of block loops, cars queueing at corners.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/traffic/traffic_system.h"

namespace {

/// Metres along each side of a block's loop.
constexpr float kBlock = 40;
/// Metres from one block's loop to the next: a street with two lanes between them.
constexpr float kPitch = 48;
/// Cars on each loop; close enough that corners make queues.
constexpr int kCarsPerLane = 4;

/// A square grid of block loops, as many as the car count needs, alternating direction, with the player's
/// bus standing on one of them.
sb::TrafficSystem& buildTown(sb::Engine& engine, int cars) {
  // Cars appear when the component is first enabled: the lanes go in while its object is inactive.
  sb::Object& holder = engine.createObject("Traffic");
  holder.setActive(false);
  auto& traffic = holder.addComponent<sb::TrafficSystem>();
  const int lanes = cars / kCarsPerLane;
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(lanes))));
  for (int i = 0; i < lanes; ++i) {
    const float x = static_cast<float>(i % side) * kPitch, z = static_cast<float>(i / side) * kPitch;
    std::vector<sb::Vector3> loop{{x, 0, z}, {x, 0, z + kBlock}, {x + kBlock, 0, z + kBlock}, {x + kBlock, 0, z}};
    if (i % 2) std::reverse(loop.begin(), loop.end());
    traffic.lanes.emplace_back(std::move(loop), 8.f + static_cast<float>(i % 3) * 2, kCarsPerLane);
  }
  sb::Object& bus = engine.createObject("Bus");
  bus.transform().setPosition({kBlock * 0.5f, 0, kBlock});
  traffic.addObstacle(&bus, 3);
  holder.setActive(true);
  return traffic;
}

void BM_TrafficStep(benchmark::State& state) {
  sb::Engine engine;
  sb::TrafficSystem& traffic = buildTown(engine, static_cast<int>(state.range(0)));
  // Ten seconds of driving first, so queues have formed.
  for (int i = 0; i < 600; ++i) traffic.step(1.f / 60);
  for (auto _ : state) traffic.step(1.f / 60);
  state.counters["cars"] = static_cast<double>(traffic.cars().size());
}
BENCHMARK(BM_TrafficStep)->Arg(12)->Arg(48)->Arg(192)->Unit(benchmark::kMicrosecond);

}  // namespace
