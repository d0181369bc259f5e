// A bus on a flat, wide ground, stepped in whole seconds of fixed steps.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/builder.h"
#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shape_colliders.h"
#include "platform/vehicle/bus_prefab.h"
#include "platform/vehicle/vehicle_operations.h"

namespace sb::testing {

struct BusTest : ::testing::Test {
  Engine engine;
  PhysicsWorld& world = engine.service<PhysicsWorld>();
  VehicleController* bus = nullptr;
  static constexpr double kStep = 0.02;

  void SetUp() override {
    // Roads are meshes; a two-triangle square 4 km across.
    auto g = build::object(engine, "Ground");
    const float h = 2000;
    g.add<MeshCollider>(std::vector<Vector3>{{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}},
                        std::vector<std::uint32_t>{0, 2, 1, 0, 3, 2});
    bus = &buildBus(engine, {0, 0, 0});
    EngineStart(*bus);
    seconds(1);  // settle on the suspension
  }
  void seconds(double s) {
    const int n = static_cast<int>(std::lround(s / kStep));
    for (int i = 0; i < n; ++i) engine.tick(kStep);
  }
  /// Steps until `done` holds or `limit` seconds pass; returns the seconds taken (or the limit).
  template <class F>
  double until(F done, double limit) {
    double t = 0;
    while (t < limit && !done()) {
      engine.tick(kStep);
      t += kStep;
    }
    return t;
  }
  Vector3 position() const { return bus->object().transform().position(); }
};

}  // namespace sb::testing
