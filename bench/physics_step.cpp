// One fixed step of a driving scene's physics: a bus driving among 400 static boxes on a mesh road.
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/shape_colliders.h"
#include "platform/vehicle/bus_prefab.h"
#include "platform/vehicle/vehicle_operations.h"

namespace {

const sb::Vector3 kStart{0, 0, -240};

void buildTown(sb::Engine& engine) {
  const float h = 1000;
  engine.createObject("Road").addComponent<sb::MeshCollider>(
      std::vector<sb::Vector3>{{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}},
      std::vector<std::uint32_t>{0, 2, 1, 0, 3, 2});
  // A 20 × 20 grid of houses 25 m apart, with streets between them.
  for (int i = 0; i < 20; ++i)
    for (int j = 0; j < 20; ++j) {
      sb::Object& house = engine.createObject("House");
      house.transform().setPosition({(i - 10) * 25.f + 12.5f, 3, (j - 10) * 25.f + 12.5f});
      house.addComponent<sb::BoxCollider>(sb::Vector3{10, 6, 10});
    }
}

/// A bus at speed down the street at x = 0, between two rows of houses.
sb::VehicleController& busInStreet(sb::Engine& engine) {
  sb::VehicleController& bus = sb::buildBus(engine, kStart);
  sb::EngineStart(bus);
  bus.maxSpeed = 30;
  bus.input.throttle = 1;
  for (int i = 0; i < 300; ++i) engine.tick(0.02);
  return bus;
}

/// Every 1000 steps (about 170 m) the bus goes back to the start of the street, keeping its speed.
void rewind(benchmark::State& state, sb::VehicleController& bus, int& steps) {
  if (++steps < 1000) return;
  state.PauseTiming();
  steps = 0;
  bus.object().transform().setPosition(kStart);
  state.ResumeTiming();
}

void BM_PhysicsStepBusAnd400Boxes(benchmark::State& state) {
  sb::Engine engine;
  buildTown(engine);
  sb::VehicleController& bus = busInStreet(engine);  // settled and turning
  auto& world = engine.service<sb::PhysicsWorld>();
  int steps = 0;
  for (auto _ : state) {
    bus.fixedUpdate();
    world.fixedStep(0.02f);
    rewind(state, bus, steps);
  }
  state.counters["speed_kmh"] = sb::VehicleSpeed(bus);
}
BENCHMARK(BM_PhysicsStepBusAnd400Boxes)->Unit(benchmark::kMicrosecond);

void BM_FrameWithBusAnd400Boxes(benchmark::State& state) {
  sb::Engine engine;
  buildTown(engine);
  sb::VehicleController& bus = busInStreet(engine);
  int steps = 0;
  for (auto _ : state) {
    engine.tick(0.02);
    rewind(state, bus, steps);
  }
  state.counters["speed_kmh"] = sb::VehicleSpeed(bus);
}
BENCHMARK(BM_FrameWithBusAnd400Boxes)->Unit(benchmark::kMicrosecond);

}  // namespace
