// The world's own ray walk over the broadphase reports what Bullet's rayTest reports, in the same order.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <cstring>
#include <vector>

#include "physics_fixture.h"
#include "platform/physics/bullet_world.h"

namespace sb::testing {
namespace {

/// Every object the walk hands over and every hit it produces, in arrival order, bit for bit.
struct Recorder : btCollisionWorld::RayResultCallback {
  struct Entry {
    const btCollisionObject* object;
    btScalar fraction;
    btVector3 normal;
    bool operator==(const Entry& o) const {
      return object == o.object && std::memcmp(&fraction, &o.fraction, sizeof fraction) == 0 &&
             std::memcmp(&normal, &o.normal, sizeof(btScalar) * 3) == 0;
    }
  };
  std::vector<const btCollisionObject*> asked;
  std::vector<Entry> hits;
  Recorder() { m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest; }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const_cast<Recorder*>(this)->asked.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool) override {
    hits.push_back({r.m_collisionObject, r.m_hitFraction, r.m_hitNormalLocal});
    return m_closestHitFraction;
  }
};

struct RayWalkTest : PhysicsTest {
  void SetUp() override {
    ground();
    // Boxes side by side with shared faces and edges (where a ray grazes them), a tall one, a ball, and
    // bodies that fall so the broadphase holds moving and resting objects in both of its trees.
    for (int i = 0; i < 6; ++i) box("Row" + std::to_string(i), {static_cast<float>(i), 0.5f, 0});
    box("Tower", {-3, 5, 2}, {1, 10, 1});
    auto ball = build::object(engine, "Ball").at({2, 0.5f, 4});
    ball.add<SphereCollider>(0.5f);
    for (int i = 0; i < 4; ++i) body(box("Crate" + std::to_string(i), {static_cast<float>(i) * 1.5f, 3.f + i, -3}));
    step(20);
  }
};

TEST_F(RayWalkTest, SameObjectsAndHitsAsBulletsOwnWalk) {
  struct Ray {
    btVector3 from, to;
  };
  std::vector<Ray> rays = {
      {{0, 5, 0}, {0, -5, 0}},          // straight down onto a box
      {{0.5f, 5, 0}, {0.5f, -5, 0}},    // down the face two boxes share
      {{-1, 0.5f, 0}, {7, 0.5f, 0}},    // along the row, through every box
      {{-1, 1, 0.5f}, {7, 1, 0.5f}},    // along the row's top edge
      {{-10, 2, -10}, {10, 2, 10}},     // diagonal over everything
      {{2, 10, 4}, {2, 0.5f, 4}},       // onto the ball's top, ending at its centre
      {{-3, 20, 2}, {-3, 0, 2}},        // down the tower
      {{0, 0.5f, 50}, {0, 0.5f, 49}},   // far away from everything
      {{3, 0.5f, 0}, {3, 0.5f, 0}},     // no length at all
      {{-1e4f, 0.2f, 0}, {1e4f, 0.2f, 0}},  // very long, low over the ground
      {{2, 0.5f, 0}, {2, 3, 0}},        // out of a box from its centre
      {{1, 0.5f, 0}, {1, 0.5f, 3}},     // out of two boxes from their shared face
      {{0, -0.5f, 0}, {0, 4, 0}},       // up out of the ground
      {{-3, 9.99f, 2}, {-3, 30, 2}},    // out of the tower just below its top
      {{5.8f, 0.5f, 0}, {9, 0.5f, 0}},  // just past the row's end, going away
      {{2, 0.5f, 0.8f}, {2, 0.5f, 3}},  // just beside a box, going away
  };
  // A fan of rays around the row and the crates, many of them grazing.
  for (int i = 0; i < 40; ++i)
    for (int j = 0; j < 5; ++j) {
      const float x = -1 + i * 0.2f, z = -4 + j * 1.25f;
      rays.push_back({{x, 6, z}, {x + 0.01f * j, -1, z}});
      rays.push_back({{x, 0.5f + j * 0.25f, -6}, {x, 0.5f + j * 0.25f, 6}});
    }
  detail::BulletWorld& bullet = world.bullet();
  int hits = 0;
  for (const Ray& r : rays) {
    Recorder ours, theirs;
    bullet.rayTest(r.from, r.to, ours);
    bullet.dynamics().rayTest(r.from, r.to, theirs);
    EXPECT_EQ(ours.asked, theirs.asked) << r.from.x() << "," << r.from.y() << "," << r.from.z();
    EXPECT_TRUE(ours.hits == theirs.hits) << r.from.x() << "," << r.from.y() << "," << r.from.z();
    hits += static_cast<int>(theirs.hits.size());
  }
  EXPECT_GT(hits, 200);  // the rays do reach the objects
}

}  // namespace
}  // namespace sb::testing
