// Walking surfaces: nearest points, paths around obstacles, areas, building at scene load, and agents.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/builder.h"
#include "platform/core/engine.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_builder.h"

namespace sb {
namespace {

/// A 40 m square of ground with a wall across its middle (x from -10 to 10, z from -0.5 to 0.5).
NavGeometry groundWithWall() {
  NavGeometry g;
  g.addQuad({-20, 0, -20}, {-20, 0, 20}, {20, 0, 20}, {20, 0, -20}, 0);
  g.addBox({-10, 0, -0.5f}, {10, 2.5f, 0.5f}, NavAreas::kNotWalkable);
  return g;
}

// Gives each test its own engine with the walled ground already built. A fatal failure in SetUp
// keeps the test body from running, so tests can rely on a valid surface.
struct NavTest : ::testing::Test {
  Engine engine;
  NavBuilder& nav = engine.service<NavBuilder>();
  void SetUp() override { ASSERT_TRUE(nav.build(groundWithWall())); }
  void frames(int n) {
    // One frame is a sixtieth of a second, so frames(60) is one second of game time.
    for (int i = 0; i < n; ++i) engine.tick(1.0 / 60);
  }
};

TEST_F(NavTest, NearestPointWithinADistanceAndAnAreaMask) {
  struct Case {
    Vector3 query;
    float maxDistance;
    int mask;
    bool found;
    Vector3 expected;
  };
  // The first query is 1 m above the ground and within its 2 m reach; the second is 5 m above and
  // is not. The third asks only for area 2, which no polygon here has.
  const Case cases[] = {
      {{3, 1, 5}, 2, kNavAllAreas, true, {3, 0, 5}},  // straight below
      {{3, 5, 5}, 2, kNavAllAreas, false, {}},        // too high above
      {{3, 1, 5}, 2, 1 << 2, false, {}},              // no "Jump" area here
      {{0, 0, 0}, 3, kNavAllAreas, true, {0, 0, 1}},  // inside the wall: out to its side, a radius off
  };
  for (const Case& c : cases) {
    const auto hit = nav.surface().samplePosition(c.query, c.maxDistance, c.mask);
    ASSERT_EQ(hit.has_value(), c.found) << c.query.x << "," << c.query.y << "," << c.query.z;
    // The cases without a hit end here, since there is nothing to compare.
    if (!hit) continue;
    EXPECT_NEAR(hit->position.x, c.expected.x, 0.3f);
    EXPECT_NEAR(hit->position.y, c.expected.y, 0.3f);
    // The query in the middle of the wall is equally far from both sides, so z may come out as 1
    // or -1.
    EXPECT_NEAR(std::abs(hit->position.z), c.expected.z, 0.3f);
    EXPECT_NEAR(hit->distance, distance(c.query, hit->position), 1e-4f);
    // The hit reports its area as a bit, so area 0 gives 1 << 0.
    EXPECT_EQ(hit->mask, 1);
  }
}

TEST_F(NavTest, PathGoesAroundTheWall) {
  const NavPath path = nav.surface().calculatePath({0, 0, -5}, {0, 0, 5});
  ASSERT_EQ(path.status, NavPathStatus::Complete);
  ASSERT_GE(path.corners.size(), 3u);
  EXPECT_NEAR(path.corners.front().z, -5, 0.1f);
  EXPECT_NEAR(path.corners.back().z, 5, 0.1f);
  // Around an end of the wall: past |x| = 10 plus the agent's radius, no shorter than that detour.
  float widest = 0;
  // The corner furthest from the middle, to either side, because both ways round are equally long.
  for (const Vector3& c : path.corners) widest = std::max(widest, std::abs(c.x));
  EXPECT_GT(widest, 10.3f);
  // From z = -5 to a wall end at x = 10.5 is sqrt(110.25 + 25), about 11.6 m, and the same again
  // to z = 5. That makes 23.3 m, less 0.5 m of slack.
  EXPECT_GT(path.length(), 2 * std::sqrt(10.5f * 10.5f + 5 * 5) - 0.5f);
  EXPECT_LT(path.length(), 26.f);
  // A destination far off the surface gives no path.
  EXPECT_EQ(nav.surface().calculatePath({0, 0, -5}, {50, 0, 50}).status, NavPathStatus::Invalid);
}

TEST_F(NavTest, AreasByNameLimitWhereQueriesGo) {
  NavGeometry g;
  // Defined before the geometry is made, because the strip below is tagged with the index returned
  // here.
  const int road = nav.areas().define("Road", engine.log());
  EXPECT_EQ(nav.getAreaFromName("Road"), road);
  EXPECT_EQ(nav.getAreaFromName("Walkable"), 0);
  // An unknown name gives -1, which must not be used as a shift count for a mask.
  EXPECT_EQ(nav.getAreaFromName("Nowhere"), -1);
  // Pavement, a road strip from x = -2 to 2, pavement again.
  g.addQuad({-10, 0, -10}, {-10, 0, 10}, {-2, 0, 10}, {-2, 0, -10}, 0);
  // The strip runs the full depth of the ground and shares its edges with the pavement, so a path
  // that may not use the road has no way round it.
  g.addQuad({-2, 0, -10}, {-2, 0, 10}, {2, 0, 10}, {2, 0, -10}, road);
  g.addQuad({2, 0, -10}, {2, 0, 10}, {10, 0, 10}, {10, 0, -10}, 0);
  ASSERT_TRUE(nav.build(g));
  const auto onRoad = nav.surface().samplePosition({0, 0, 0}, 1);
  ASSERT_TRUE(onRoad);
  EXPECT_EQ(onRoad->area, road);
  EXPECT_EQ(onRoad->mask, 1 << road);
  // This point is on the road, but the mask admits only area 0. The nearest pavement starts at x =
  // -2, 1 m away; the other side is 3 m away.
  const auto walkOnly = nav.surface().samplePosition({-1, 0, 0}, 3, 1 << 0);
  ASSERT_TRUE(walkOnly);
  EXPECT_NEAR(walkOnly->position.x, -2, 0.1f);
  // Kept off the road, the walk ends at the kerb; allowed on it, it goes straight across.
  const NavPath kept = nav.surface().calculatePath({-5, 0, 0}, {5, 0, 0}, 1 << 0);
  EXPECT_EQ(kept.status, NavPathStatus::Partial);
  EXPECT_NEAR(kept.corners.back().x, -2, 0.1f);
  const NavPath crossing = nav.surface().calculatePath({-5, 0, 0}, {5, 0, 0});
  EXPECT_EQ(crossing.status, NavPathStatus::Complete);
  EXPECT_NEAR(crossing.length(), 10, 0.1f);
  const auto tri = nav.surface().triangulation();
  ASSERT_FALSE(tri.indices.empty());
  // Three indices make a triangle, and each triangle has one area entry.
  EXPECT_EQ(tri.indices.size(), 3 * tri.areas.size());
  EXPECT_NE(std::find(tri.areas.begin(), tri.areas.end(), road), tri.areas.end());
}

TEST_F(NavTest, RandomPointsLieOnTheSurfaceAndRepeatWithTheSeed) {
  // Two generators with the same seed. They stay in step only while each is drawn from equally
  // often, so b is used once per pass, just as a is.
  Random a(7), b(7);
  for (int i = 0; i < 50; ++i) {
    const auto p = nav.surface().randomPoint(a);
    ASSERT_TRUE(p);
    EXPECT_TRUE(nav.surface().samplePosition(*p, 0.05f));
    // The bounds are those of the wall itself, without the agent's radius.
    EXPECT_FALSE(std::abs(p->z) < 0.5f && std::abs(p->x) < 10) << "inside the wall";
    EXPECT_EQ(*p, *nav.surface().randomPoint(b));
  }
  // No polygon has area 2, so there is no point to pick and the result is empty.
  EXPECT_FALSE(nav.surface().randomPoint(a, 1 << 2));
}

TEST_F(NavTest, AgentPathIsPendingForAFrameThenArrivesWithinItsStoppingDistance) {
  Object& walker = build::object(engine, "Walker").at({0, 0, -5});
  auto& agent = walker.addComponent<NavAgent>();
  agent.stoppingDistance = 0.5f;
  EXPECT_TRUE(agent.isOnNavMesh());
  // Without a path the remaining distance is infinite, not 0, so a test against stoppingDistance
  // cannot mistake an idle agent for one that has arrived.
  EXPECT_TRUE(std::isinf(agent.remainingDistance()));
  ASSERT_TRUE(agent.setDestination({0, 0, 5}));
  // setDestination only accepts the request; the path is there after the next tick, and until then
  // the distance stays infinite.
  EXPECT_TRUE(agent.pathPending());
  EXPECT_TRUE(std::isinf(agent.remainingDistance()));
  frames(1);
  EXPECT_FALSE(agent.pathPending());
  ASSERT_TRUE(agent.hasPath());
  // The way round the wall is about 23 m, while the straight line would be 10 m.
  EXPECT_GT(agent.remainingDistance(), 20.f);
  EXPECT_LT(agent.remainingDistance(), 26.f);
  float fastest = 0, widest = 0;
  // Runs for at most 1200 frames, 20 seconds. Being within the stopping distance is not enough to
  // end it: the agent must also have come to a standstill, so that the final position can be
  // checked.
  for (int i = 0; i < 60 * 20 && !(agent.remainingDistance() <= agent.stoppingDistance && agent.velocity() == Vector3{}); ++i) {
    frames(1);
    fastest = std::max(fastest, agent.velocity().magnitude());
    widest = std::max(widest, std::abs(walker.transform().position().x));
  }
  EXPECT_LE(agent.remainingDistance(), agent.stoppingDistance + 1e-3f);
  // The agent halts 0.5 m short of the destination, because that is its stopping distance.
  EXPECT_NEAR(distance(walker.transform().position(), Vector3{0, 0, 5}), 0.5f, 0.05f);
  EXPECT_LE(fastest, agent.speed + 1e-3f);
  EXPECT_GT(widest, 10.f);  // it walked round the wall
  EXPECT_EQ(agent.desiredVelocity(), Vector3{});
}

TEST_F(NavTest, AgentsOffTheSurfaceRefuseAndSayWhy) {
  Object& far = build::object(engine, "Far").at({100, 0, 100});
  // The ground ends at 20 m, so at {100, 0, 100} the agent has no surface near it to stand on.
  auto& agent = far.addComponent<NavAgent>();
  EXPECT_FALSE(agent.isOnNavMesh());
  EXPECT_FALSE(agent.setDestination({0, 0, 5}));
  EXPECT_TRUE(engine.log().contains("setDestination needs an agent on the walking surface"));
  EXPECT_FALSE(agent.warp({200, 0, 0}));
  // A warp onto the surface works even for an agent that started off it, and it moves the object
  // as well.
  EXPECT_TRUE(agent.warp({3, 0, -3}));
  EXPECT_TRUE(agent.isOnNavMesh());
  EXPECT_NEAR(far.transform().position().x, 3, 1e-3f);
}

TEST(NavBuild, OncePerSceneLoadFromSourcesAndBadGeometryLeavesNoSurface) {
  Engine engine;
  engine.scenes().setBuildList({{"Town", [](Engine& e) {
                                   build::object(e, "Ground").add<NavSource>().setPlane(30, 30);
                                   auto block = build::object(e, "Block").at({0, 1, 0});
                                   // The box is 2 m high and centred at y = 1, so it stands on the
                                   // ground and covers x and z from -2 to 2.
                                   block.add<NavSource>().setBox({4, 2, 4});
                                   block->getComponent<NavSource>()->area = "Not Walkable";
                                 }}});
  engine.scenes().switchNow(0);
  NavBuilder& nav = engine.service<NavBuilder>();
  EXPECT_EQ(nav.buildCount(), 1);
  ASSERT_TRUE(nav.surface().valid());
  // Ten more frames must not trigger another build; the surface belongs to the scene load, not to
  // the tick.
  for (int i = 0; i < 10; ++i) engine.tick(1.0 / 60);
  EXPECT_EQ(nav.buildCount(), 1);
  // The edge of the block is 2 m from its centre, beyond the 1.5 m reach.
  EXPECT_FALSE(nav.surface().samplePosition({0, 0, 0}, 1.5f));  // under the block
  EXPECT_TRUE(nav.surface().samplePosition({10, 0, 10}, 0.5f));
  engine.scenes().switchNow(0);
  EXPECT_EQ(nav.buildCount(), 1) << "the same scene loaded again reuses its surface";
  EXPECT_TRUE(nav.surface().valid());

  // Index 5 points past the two vertices. The failed build also drops the town's surface, so later
  // queries find nothing instead of answering from the old one.
  NavGeometry bad;
  bad.vertices = {{0, 0, 0}, {1, 0, 0}};
  bad.indices = {0, 1, 5};
  bad.areas = {0};
  EXPECT_FALSE(nav.build(bad));
  EXPECT_TRUE(engine.log().contains("NavSurface: a triangle index is out of range"));
  EXPECT_FALSE(nav.surface().valid());
  EXPECT_FALSE(nav.surface().samplePosition({0, 0, 0}, 10));
  EXPECT_EQ(nav.surface().calculatePath({0, 0, 0}, {1, 0, 1}).status, NavPathStatus::Invalid);
}

}  // namespace
}  // namespace sb

namespace sb {
namespace {

TEST(NavBuilderReuse, TheSameGeometryIsBuiltOnceAndOtherGeometryAgain) {
  Engine engine;
  auto& nav = engine.service<NavBuilder>();
  NavGeometry ground;
  ground.addQuad({-20, 0, -20}, {-20, 0, 20}, {20, 0, 20}, {20, 0, -20}, 0);
  ASSERT_TRUE(nav.build(ground));
  // Still returns true, although nothing new is built: success means that the surface is ready.
  ASSERT_TRUE(nav.build(ground));
  EXPECT_EQ(nav.buildCount(), 1) << "a replayed level reuses its surface";
  EXPECT_TRUE(nav.surface().samplePosition({0, 0, 0}, 1).has_value());
  NavGeometry smaller;
  smaller.addQuad({-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}, 0);
  ASSERT_TRUE(nav.build(smaller));
  EXPECT_EQ(nav.buildCount(), 2);
  // {15, 0, 15} was on the first ground, which reached 20 m, but is far outside the second, which
  // reaches 5 m. A hit here would mean that the old surface was still in use.
  EXPECT_FALSE(nav.surface().samplePosition({15, 0, 15}, 1).has_value());
}

}  // namespace
}  // namespace sb
