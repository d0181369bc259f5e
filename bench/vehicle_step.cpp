// The vehicle controller's own share of a step: engine, gearbox, brakes, steering and fuel for one bus.
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/physics/shape_colliders.h"
#include "platform/vehicle/bus_prefab.h"
#include "platform/vehicle/vehicle_operations.h"

namespace {

void BM_VehicleControllerFixedUpdate(benchmark::State& state) {
  sb::Engine engine;
  const float h = 1000;
  engine.createObject("Road").addComponent<sb::MeshCollider>(
      std::vector<sb::Vector3>{{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}},
      std::vector<std::uint32_t>{0, 2, 1, 0, 3, 2});
  sb::VehicleController& bus = sb::buildBus(engine, {0, 0, 0});
  sb::EngineStart(bus);
  bus.input.throttle = 0.5f;
  bus.input.steer = 0.3f;
  for (int i = 0; i < 200; ++i) engine.tick(0.02);
  for (auto _ : state) bus.fixedUpdate();
}
BENCHMARK(BM_VehicleControllerFixedUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
