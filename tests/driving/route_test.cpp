// Route checkpoints: what the route shows as it starts and advances, the hide countdown, and the arrow.
#include <gtest/gtest.h>

#include <vector>

#include "driving/checkpoint.h"
#include "driving/level_handler.h"
#include "driving/look_at.h"
#include "platform/core/builder.h"
#include "platform/core/engine.h"
#include "platform/physics/shape_colliders.h"
#include "platform/render/particle_system.h"

namespace driving_test {
namespace {

constexpr double kFrame = 1.0 / 60;
const sb::Color kActive = sb::Color::green();
const sb::Color kInactive = sb::Color::red();

/// A route of `count` checkpoints, each a ring of two particle effects around a trigger, and an arrow.
struct RouteTest : ::testing::Test {
  sb::Engine engine;
  sb::Ref<LevelHandler> route;
  std::vector<sb::Ref<Checkpoint>> checkpoints;
  sb::Ref<LookAT> arrow;
  sb::Ref<sb::Object> dropPoint;

  // Can be called again within a test: it replaces the build list and switches to a freshly built
  // scene, so the refs then point at the new objects.
  void load(int count) {
    engine.scenes().setBuildList({{"Route", [this, count](sb::Engine& e) {
                                     arrow = &sb::build::object(e, "Arrow").at({0, 5, 0}).add<LookAT>();
                                     dropPoint = &sb::build::object(e, "DropPoint").active(false).object();
                                     auto root = sb::build::object(e, "Route");
                                     route = &root.add<LevelHandler>();
                                     // The vector belongs to the fixture and outlives a scene.
                                     // Without clearing, a second load would append, and index 0
                                     // would still mean the previous scene's checkpoint.
                                     checkpoints.clear();
                                     for (int i = 0; i < count; ++i) {
                                       // Checkpoints stand at z = 20, 40, 60 and so on.
                                       auto o = root.child("Checkpoint" + std::to_string(i)).at({0, 0, 20.f * (i + 1)});
                                       o.tag("Checkpoint");
                                       auto& c = o.add<Checkpoint>();
                                       for (const char* ring : {"RingA", "RingB"})
                                         c.mats.push_back({&o.child(ring).add<sb::ParticleSystem>(), kActive, kInactive});
                                       o.add<sb::BoxCollider>().setIsTrigger(true);
                                       // Both lists are filled in the same order, so index i means
                                       // the same checkpoint in the route and in the tests.
                                       route->checkpoints.push_back(&c);
                                       checkpoints.push_back(&c);
                                     }
                                   }}});
    engine.scenes().switchNow(0);
    // One tick lets the start-up work run before a test looks at the scene.
    engine.tick(kFrame);
  }
  void seconds(double s) {
    // Adding 0.5 rounds to the nearest frame. A plain cast could turn a quotient just below 30
    // into 29 and lose a frame.
    for (int i = 0; i < static_cast<int>(s / kFrame + 0.5); ++i) engine.tick(kFrame);
  }

  enum class Look { Hidden, Active, Inactive };
  // The collider decides between Active and Inactive, and every ring must agree with it. A ring of
  // the wrong colour fails the test here, even if the returned look is the expected one.
  Look look(int i) const {
    const Checkpoint& c = *checkpoints[static_cast<std::size_t>(i)];
    if (!c.object().activeSelf()) return Look::Hidden;
    const bool colliderOn = c.object().getComponent<sb::BoxCollider>()->enabled();
    for (const auto& m : c.mats) EXPECT_EQ(m.ps->startColor == kActive, colliderOn) << "checkpoint " << i;
    return colliderOn ? Look::Active : Look::Inactive;
  }
  std::vector<Look> looks() const {
    std::vector<Look> out;
    for (int i = 0; i < static_cast<int>(checkpoints.size()); ++i) out.push_back(look(i));
    return out;
  }
};

using L = RouteTest::Look;

TEST_F(RouteTest, ShowsTheCurrentCheckpointActiveAndTheNextInactiveAsItAdvances) {
  struct Case {
    int count;
    std::vector<std::vector<L>> afterEachAdvance;  // [0] is right after the start
  };
  const std::vector<Case> cases = {
      {1, {{L::Active}, {L::Active}}},
      {3,
       {{L::Active, L::Inactive, L::Hidden},
        {L::Active, L::Active, L::Inactive},
        {L::Active, L::Active, L::Active},
        {L::Active, L::Active, L::Active}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    load(c.count);
    EXPECT_TRUE(engine.log().has("Check chl rya"));
    // A row is checked before the route advances, so row 0 describes the start and the last
    // advance has no row of its own.
    for (std::size_t step = 0; step < c.afterEachAdvance.size(); ++step) {
      SCOPED_TRACE(step);
      EXPECT_EQ(looks(), c.afterEachAdvance[step]);
      // The target stays on the last checkpoint once the route runs out: with 3 checkpoints, step
      // 3 gives min(3, 2) = 2.
      const int current = std::min(static_cast<int>(step), c.count - 1);
      EXPECT_EQ(route->target.get(), &checkpoints[static_cast<std::size_t>(current)]->object());
      route->ProcessNextCheckpoint();
    }
    // The index isn't clamped like the target. One checkpoint and two advances leave it at 2, past
    // the end of the list.
    EXPECT_EQ(route->currentCheckPoint, static_cast<int>(c.afterEachAdvance.size()));
  }
}

TEST_F(RouteTest, NeighbourLookupsPastEitherEndGiveNothing) {
  load(2);
  // Despite its name, this lookup gives the checkpoint after the current one: index 1 while the
  // route is at 0. backcheckpoint() gives the one before.
  EXPECT_EQ(route->currentcheckpoint(), &checkpoints[1]->object());
  EXPECT_EQ(route->backcheckpoint(), nullptr);
  route->ProcessNextCheckpoint();
  EXPECT_EQ(route->currentcheckpoint(), nullptr);
  EXPECT_EQ(route->backcheckpoint(), &checkpoints[0]->object());
}

TEST_F(RouteTest, ReachedCheckpointHidesAfterOneSecondOfBeingShown) {
  load(1);
  Checkpoint& c = *checkpoints[0];
  c.PickPoint = true;  // without a DropPoint, nothing else is shown
  c.Triggered(nullptr);
  EXPECT_FALSE(c.object().getComponent<sb::BoxCollider>()->enabled());
  seconds(0.5);
  c.object().setActive(false);
  // The countdown stands still while the object is inactive, so three seconds hidden leave about
  // 0.5 s on it.
  seconds(3);
  EXPECT_TRUE(c.deactiveMe);
  EXPECT_NEAR(c.tempTime, 0.5f, 0.02f);
  c.object().setActive(true);
  // With 0.5 s left, 0.4 s more keeps the checkpoint visible and a further 0.15 s takes it past
  // zero. The timer then goes back to 1, ready for another use.
  seconds(0.4);
  EXPECT_TRUE(c.object().activeSelf());
  seconds(0.15);
  EXPECT_FALSE(c.object().activeSelf());
  EXPECT_FALSE(c.deactiveMe);
  EXPECT_FLOAT_EQ(c.tempTime, 1);
  // The scene's drop point was not assigned to this checkpoint, so it must stay hidden.
  EXPECT_FALSE(dropPoint->activeSelf());
}

TEST_F(RouteTest, ReachedPickPointShowsItsDropPoint) {
  load(1);
  checkpoints[0]->PickPoint = true;
  checkpoints[0]->DropPoint = dropPoint;
  checkpoints[0]->Triggered(nullptr);
  EXPECT_TRUE(dropPoint->activeSelf());
}

TEST_F(RouteTest, ArrowFacesItsTargetWithoutTilting) {
  load(1);
  EXPECT_EQ(arrow->target.get(), &checkpoints[0]->object());
  struct Case {
    sb::Vector3 target;
    float heading;
  };
  // Headings run clockwise from +z: +x is 90, and (-20, -20) in x and z is 180 + 45 = 225. The
  // heights lie above and below the arrow's own 5, and must not affect the result.
  for (Case c : {Case{{0, 40, 20}, 0}, Case{{0, -30, 20}, 0}, Case{{20, 25, 0}, 90}, Case{{-20, -5, -20}, 225}}) {
    SCOPED_TRACE(testing::Message() << c.target.x << "," << c.target.y << "," << c.target.z);
    checkpoints[0]->transform().setPosition(c.target);
    engine.tick(kFrame);
    const sb::Quaternion q = arrow->transform().rotation();
    // A rotation about the vertical alone has no x or z part in its quaternion.
    EXPECT_NEAR(q.x, 0, 1e-6);
    EXPECT_NEAR(q.z, 0, 1e-6);
    EXPECT_NEAR(arrow->transform().forward().y, 0, 1e-5);
    EXPECT_NEAR(arrow->transform().eulerAngles().y, c.heading, 1e-2);
  }
}

TEST_F(RouteTest, LookTurnsAnObjectToTheTargetAboutTheVerticalOnly) {
  load(1);
  checkpoints[0]->transform().setPosition({-30, 50, 0});
  // The starting tilt must be gone afterwards. The target lies towards -x and 50 up, so the result
  // is a pure heading of 270.
  auto& sign = sb::build::object(engine, "Sign").at({0, 0, 0}).rotated({20, 10, 5}).object();
  route->Look(&sign);
  EXPECT_TRUE(sb::approximately(sign.transform().rotation(), sb::Quaternion::euler(0, 270, 0)));
}

TEST_F(RouteTest, ArrowWithoutARouteAimsAtItselfAndKeepsItsHeading) {
  // Builds its own scene instead of calling load(), because load() would add a route for the arrow
  // to aim at.
  engine.scenes().setBuildList({{"Arrow", [this](sb::Engine& e) {
                                   arrow = &sb::build::object(e, "Arrow").rotated({0, 30, 0}).add<LookAT>();
                                 }}});
  engine.scenes().switchNow(0);
  engine.tick(kFrame);
  EXPECT_EQ(LookAT::ins.get(), arrow.get());
  // Aiming at itself gives no direction to turn to, so the heading of 30 has to survive.
  EXPECT_EQ(arrow->target.get(), &arrow->object());
  EXPECT_TRUE(sb::approximately(arrow->transform().rotation(), sb::Quaternion::euler(0, 30, 0)));
}

}  // namespace
}  // namespace driving_test
