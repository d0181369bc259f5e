// Queries: ray casts, sphere casts and sphere overlaps with layer masks and the trigger choice.
#include <algorithm>

#include "physics_fixture.h"

namespace sb::testing {
namespace {

/// Along +Z from the origin: a trigger at 3, a wall at 5, a wall on layer 9 at 8, one on Ignore Raycast at 1.
struct QueryTest : PhysicsTest {
  // Rays from the origin meet front faces, not centres. With half the depth taken off, Ghost is
  // met at 0.9, Gate at 2.5, Wall at 4.5 and Far at 7.5. No step is run here, so the queries must
  // see the colliders without one.
  void SetUp() override {
    trigger("Gate", {0, 0, 3}, {2, 2, 1});
    box("Wall", {0, 0, 5}, {2, 2, 1});
    box("Far", {0, 0, 8}, {2, 2, 1}).setLayer(9);
    box("Ghost", {0, 0, 1}, {2, 2, 0.2f}).setLayer(kIgnoreRaycastLayer);
  }
};

struct RayCase {
  const char* name;
  float maxDistance;
  LayerMask mask;
  QueryTriggerInteraction triggers;
  const char* first;  // nullptr: no hit
  // Not read when first is null, because the test returns before comparing it.
  float distance;
};

class RaycastTest : public QueryTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastTest, FirstHit) {
  const RayCase& c = GetParam();
  // The direction has length 2 on purpose: distances must still come out in world units, so Gate
  // is expected at 2.5 and not at 1.25.
  auto hit = world.raycast({0, 0, 0}, {0, 0, 2}, c.maxDistance, c.mask, c.triggers);
  if (!c.first) {
    EXPECT_FALSE(hit) << c.name;
    return;
  }
  // ASSERT leaves the test here on a miss, before the empty result is dereferenced below.
  ASSERT_TRUE(hit) << c.name;
  EXPECT_EQ(hit->collider->object().name(), c.first) << c.name;
  EXPECT_NEAR(hit->distance, c.distance, 1e-3f) << c.name;
  // The ray starts at z 0 and runs along +Z, so the hit point's z equals the distance, and the
  // face that was hit looks back along -Z.
  EXPECT_NEAR(hit->point.z, c.distance, 1e-3f) << c.name;
  EXPECT_NEAR(hit->normal.z, -1, 1e-3f) << c.name;
}

using Q = QueryTriggerInteraction;
// Ghost is nearest but is not in the default mask, so the first two cases reach Gate or, with
// triggers ignored, Wall. With kAllLayers Ghost comes first at 1 - 0.1 = 0.9. The last ray ends at
// 0.5, before any box begins.
INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastTest,
    ::testing::Values(RayCase{"triggers_hit_by_default", 100, kDefaultRaycastLayers, Q::UseGlobal, "Gate", 2.5f},
                      RayCase{"triggers_ignored", 100, kDefaultRaycastLayers, Q::Ignore, "Wall", 4.5f},
                      RayCase{"only_layer_9", 100, layerBit(9), Q::Collide, "Far", 7.5f},
                      RayCase{"ignore_raycast_layer_asked_for", 100, kAllLayers, Q::Ignore, "Ghost", 0.9f},
                      RayCase{"empty_mask", 100, 0, Q::Collide, nullptr, 0},
                      RayCase{"too_short", 0.5f, kAllLayers, Q::Ignore, nullptr, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueryTest, RaycastAllIsSortedAndBadInputGivesNothing) {
  auto all = world.raycastAll({0, 0, 0}, {0, 0, 1}, 100, kAllLayers, Q::Collide);
  std::vector<std::string> names;
  for (const auto& h : all) names.push_back(h.collider->object().name());
  // SetUp creates Ghost last, so this order can only come from sorting by distance.
  EXPECT_EQ(names, (std::vector<std::string>{"Ghost", "Gate", "Wall", "Far"}));
  // A direction of zero length, a negative range and a NaN range must each give an empty result.
  EXPECT_TRUE(world.raycastAll({0, 0, 0}, {0, 0, 0}).empty());
  EXPECT_TRUE(world.raycastAll({0, 0, 0}, {0, 0, 1}, -3).empty());
  EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, 1}, std::nanf("")));
}

TEST_F(QueryTest, QueriesSeeNewCollidersAtOnceAndMissInactiveOnes) {
  // Fills z from 0.4 to 0.6, in front of everything else. No step runs between creating it and the
  // ray, nor between deactivating it and the next ray.
  Object& near = box("Near", {0, 0, 0.5f}, {2, 2, 0.2f});
  auto hit = world.raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->object().name(), "Near");
  near.setActive(false);
  hit = world.raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  // Gate and not Ghost, since the default arguments leave out the Ignore Raycast layer and include
  // triggers.
  EXPECT_EQ(hit->collider->object().name(), "Gate");
}

struct OverlapCase {
  const char* name;
  LayerMask mask;
  QueryTriggerInteraction triggers;
  std::vector<std::string> found;
};

class OverlapTest : public QueryTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(OverlapTest, SphereAroundGateAndWall) {
  const OverlapCase& c = GetParam();
  // The sphere covers z from 2.8 to 5.2. That cuts Gate (2.5 to 3.5) and Wall (4.5 to 5.5), but
  // not Ghost, which ends at 1.1, or Far, which begins at 7.5.
  auto found = world.overlapSphere({0, 0, 4}, 1.2f, c.mask, c.triggers);
  std::vector<std::string> names;
  for (Collider* col : found) names.push_back(col->object().name());
  // Sorted so the test does not depend on the order of overlap results; the expected lists must
  // therefore be alphabetical.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, c.found) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, OverlapTest,
                         ::testing::Values(OverlapCase{"all", kAllLayers, Q::Collide, {"Gate", "Wall"}},
                                           OverlapCase{"no_triggers", kAllLayers, Q::Ignore, {"Wall"}},
                                           OverlapCase{"other_layer", layerBit(9), Q::Collide, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, HitsNameTheChildColliderOfABody) {
  auto bus = build::object(engine, "Bus").at({0, 0, 10});
  auto& rb = bus.add<Rigidbody>(RigidbodyDef{.isKinematic = true});
  // Front sits at world z 10 - 2 = 8 and its near face at 7.5. Back sits at 12, so the ray from z
  // 20 meets it first.
  bus.child("Front").at({0, 0, -2}).add<BoxCollider>(Vector3{1, 1, 1});
  bus.child("Back").at({0, 0, 2}).add<BoxCollider>(Vector3{1, 1, 1});
  auto hit = world.raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->object().name(), "Front");
  EXPECT_NEAR(hit->distance, 7.5f, 1e-3f);
  // The hit names the child's collider but the body of the parent, so callers can reach both.
  EXPECT_TRUE(hit->rigidbody == &rb);
  auto behind = world.raycast({0, 0, 20}, {0, 0, -1});
  ASSERT_TRUE(behind);
  EXPECT_EQ(behind->collider->object().name(), "Back");
  auto found = world.overlapSphere({0, 0, 12}, 0.2f);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->object().name(), "Back");
  EXPECT_TRUE(found[0]->attachedRigidbody() == &rb);
}

TEST_F(QueryTest, SphereCastStopsAtTheFirstSurface) {
  auto hit = world.sphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, 100, kDefaultRaycastLayers, Q::Ignore);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->object().name(), "Wall");
  // The distance is how far the sphere's centre travels: Wall's face at 4.5 less the radius 0.5
  // gives 4.0.
  EXPECT_NEAR(hit->distance, 4.0f, 0.05f);
  EXPECT_FALSE(world.sphereCast({0, 0, 0}, 0.5f, {0, 1, 0}, 100));
}

TEST_F(PhysicsTest, MovedStaticCollidersAreFoundWhereTheyAre) {
  Object& wall = box("Wall", {0, 0, 5});
  step();
  wall.transform().setPosition({0, 0, 9});
  // Brings the moved transform into the physics world without a step; the face is then at 9 - 0.5
  // = 8.5.
  world.syncTransforms();
  auto hit = world.raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 8.5f, 1e-3f);
}

TEST_F(PhysicsTest, StaticCollidersFollowEveryChangeUpTheirParentChain) {
  Object& grand = build::object(engine, "Block").at({0, 0, 0});
  Object& parent = build::object(engine, "Row", &grand).at({0, 0, 0});
  Object& other = build::object(engine, "Other").at({0, 0, 20});
  Object& wall = box("Wall", {0, 0, 5});
  // Both parents are at the origin, so the wall's world position stays at z 5.
  wall.setParent(&parent);
  step(3);  // settled: the wall's chain is unchanged from step to step
  const auto distanceAhead = [&] {
    // A miss gives -1, which fails the comparison instead of dereferencing an empty hit.
    auto hit = world.raycast({0, 0, 0}, {0, 0, 1});
    return hit ? hit->distance : -1.f;
  };
  EXPECT_NEAR(distanceAhead(), 4.5f, 1e-3f);

  // The wall's own transform is untouched, yet its face must move to 5 + 2 - 0.5 = 6.5.
  grand.transform().setPosition({0, 0, 2});  // two links up
  step();
  EXPECT_NEAR(distanceAhead(), 6.5f, 1e-3f);

  // Passing false keeps the local z of 5, so under Other the wall is at 25 and its face at 24.5.
  wall.setParent(&other, false);  // another chain at the same local pose
  step();
  EXPECT_NEAR(distanceAhead(), 24.5f, 1e-3f);
}

}  // namespace
}  // namespace sb::testing
