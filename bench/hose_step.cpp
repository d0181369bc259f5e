// One fixed step of the car wash's 30-link hose (hinged and distance-held circles, one end pinned, the far end dragged).
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/builder.h"
#include "platform/core/engine.h"
#include "platform/physics/2d/physics2d.h"

namespace {

using namespace sb;

struct Hose {
  Engine engine;
  Physics2DWorld& world = engine.service<Physics2DWorld>();
  TargetJoint2D* grip = nullptr;

  Hose() {
    Object* previous = &build::object(engine, "Seg3").object();
    auto& first = previous->addComponent<Rigidbody2D>();
    first.setMass(10000);
    first.setConstraints(FreezePosition);
    previous->addComponent<CircleCollider2D>().setRadius(0.04f);
    for (int i = 4; i < 34; ++i) {
      Object& seg = build::object(engine, "Seg" + std::to_string(i)).at({0.08f * static_cast<float>(i - 3), 0, 0});
      auto& rb = seg.addComponent<Rigidbody2D>();
      rb.setMass(i <= 7 ? (8 - i) * 12.5f : 10.f);
      seg.addComponent<CircleCollider2D>().setRadius(0.04f);
      seg.addComponent<HingeJoint2D>().setConnectedBody(previous->getComponent<Rigidbody2D>());
      seg.addComponent<DistanceJoint2D>().setConnectedBody(previous->getComponent<Rigidbody2D>());
      previous = &seg;
    }
    grip = &previous->addComponent<TargetJoint2D>();
    world.fixedStep(0.02f);
  }
};

void BM_HoseStep(benchmark::State& state) {
  Hose hose;
  float t = 0;
  for (auto _ : state) {
    // The finger circles over the hose's reach so the chain never settles or sleeps.
    t += 0.02f;
    hose.grip->setTarget({1.2f + 0.9f * std::cos(t), 0.5f + 0.9f * std::sin(t)});
    hose.world.fixedStep(0.02f);
  }
}
BENCHMARK(BM_HoseStep)->Unit(benchmark::kMicrosecond);

}  // namespace
