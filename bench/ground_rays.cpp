// Short downward rays over a town of 400 boxes on ground tiles, as people check the ground under their feet:
// through the engine's queries and through Bullet's own rayTest on the same world (the walk it replaces).
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/shape_colliders.h"

namespace {

/// Units from a person's feet down the ground check reaches, from its start above them.
constexpr float kCheckLength = 0.21f;
/// Rays cast per benchmark iteration, spread over the town.
constexpr int kRays = 256;

void buildTown(sb::Engine& engine) {
  // Ground tiles 25 m square a metre thick, and a house in each.
  for (int i = 0; i < 20; ++i)
    for (int j = 0; j < 20; ++j) {
      const float x = (i - 10) * 25.f + 12.5f, z = (j - 10) * 25.f + 12.5f;
      sb::Object& tile = engine.createObject("Tile");
      tile.transform().setPosition({x, -0.5f, z});
      tile.addComponent<sb::BoxCollider>(sb::Vector3{25, 1, 25});
      sb::Object& house = engine.createObject("House");
      house.transform().setPosition({x, 3, z});
      house.addComponent<sb::BoxCollider>(sb::Vector3{10, 6, 10});
    }
  engine.tick(0.02);
}

std::vector<sb::Vector3> feet() {
  std::vector<sb::Vector3> out;
  for (int k = 0; k < kRays; ++k) out.push_back({(k % 16) * 31.7f - 250, 0.1f, (k / 16) * 29.3f - 240});
  return out;
}

void BM_GroundChecksThroughTheEngine(benchmark::State& state) {
  sb::Engine engine;
  buildTown(engine);
  auto& world = engine.service<sb::PhysicsWorld>();
  const std::vector<sb::Vector3> from = feet();
  std::vector<sb::RaycastHit> hits;
  for (auto _ : state)
    for (const sb::Vector3& f : from) {
      world.raycastAll(hits, f, {0, -1, 0}, kCheckLength, sb::kAllLayers, sb::QueryTriggerInteraction::Ignore);
      benchmark::DoNotOptimize(hits.data());
    }
  state.SetItemsProcessed(state.iterations() * kRays);
}
BENCHMARK(BM_GroundChecksThroughTheEngine)->Unit(benchmark::kMicrosecond);

/// The engine's walk and Bullet's, each handing every object to a callback that keeps the closest hit.
void groundChecks(benchmark::State& state, bool bulletsWalk) {
  sb::Engine engine;
  buildTown(engine);
  sb::detail::BulletWorld& bullet = engine.service<sb::PhysicsWorld>().bullet();
  const std::vector<sb::Vector3> from = feet();
  for (auto _ : state)
    for (const sb::Vector3& f : from) {
      const btVector3 a(f.x, f.y, f.z), b(f.x, f.y - kCheckLength, f.z);
      btCollisionWorld::ClosestRayResultCallback cb(a, b);
      cb.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
      if (bulletsWalk)
        bullet.dynamics().rayTest(a, b, cb);
      else
        bullet.rayTest(a, b, cb);
      benchmark::DoNotOptimize(cb.m_closestHitFraction);
    }
  state.SetItemsProcessed(state.iterations() * kRays);
}
BENCHMARK_CAPTURE(groundChecks, engine_walk, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(groundChecks, bullet_walk, true)->Unit(benchmark::kMicrosecond);

}  // namespace
