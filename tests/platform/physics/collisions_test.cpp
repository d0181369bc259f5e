// Collision events: relative velocity, contacts, exit on separation, the non-kinematic rule and layers.
#include <algorithm>

#include "physics_fixture.h"

namespace sb::testing {
namespace {

using Journal = std::vector<std::string>;

TEST_F(PhysicsTest, ABallLandsWithItsImpactSpeedAndComesToRest) {
  Journal ballLog, groundLog;
  Object& g = ground();
  g.addComponent<EventLog>(groundLog);
  auto ball = build::object(engine, "Ball").at({0, 5, 0});
  ball.add<SphereCollider>(0.5f);
  auto& rb = ball.add<Rigidbody>(RigidbodyDef{.mass = 3});
  auto& log = ball.add<EventLog>(ballLog);
  auto& glog = *g.getComponent<EventLog>();
  float speedBefore = 0;
  // Stops at the step that reports the first hit. The speed is read before each step, so after the
  // loop it holds the value from just before the impact.
  for (int i = 0; i < 200 && ballLog.empty(); ++i) {
    speedBefore = -rb.velocity().y;
    step();
  }
  ASSERT_EQ(ballLog, (Journal{"hit:Ground"}));
  EXPECT_EQ(groundLog, (Journal{"hit:Ball"}));
  // Fallen 4.5 m: about 9.4 m/s; the report carries the speed from before the impact, not after it.
  EXPECT_NEAR(log.lastEnter.relativeVelocity.y, speedBefore, 0.5f);
  // An absolute floor as well, since the comparison above would also pass if both speeds were
  // wrongly near zero.
  EXPECT_GT(log.lastEnter.relativeVelocity.y, 8.5f);
  // Each side sees the other's velocity relative to its own: the ball sees the ground coming up,
  // and the ground sees the ball coming down.
  EXPECT_NEAR(glog.lastEnter.relativeVelocity.y, -log.lastEnter.relativeVelocity.y, 1e-4f);
  ASSERT_GT(log.lastEnter.contactCount(), 0);
  EXPECT_GT(log.lastEnter.contacts[0].normal.y, 0.9f);  // from the ground towards the ball
  EXPECT_LT(glog.lastEnter.contacts[0].normal.y, -0.9f);
  // The report names the other side's body. The ground has none, so the ball gets null, while the
  // ground gets the ball's.
  EXPECT_TRUE(log.lastEnter.rigidbody == nullptr);
  EXPECT_TRUE(glog.lastEnter.rigidbody == &rb);
  step(150);
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);
  EXPECT_EQ(ballLog, (Journal{"hit:Ground"})) << "resting contact must not flicker";
}

TEST_F(PhysicsTest, CollisionExitOnSeparation) {
  Journal log;
  ground();
  // With a radius of 0.5 and its centre at 0.5, the ball touches the ground from the start, so the
  // hit comes without a fall.
  auto ball = build::object(engine, "Ball").at({0, 0.5f, 0});
  ball.add<SphereCollider>(0.5f);
  auto& rb = ball.add<Rigidbody>();
  ball.add<EventLog>(log);
  step(10);
  ASSERT_EQ(log, (Journal{"hit:Ground"}));
  // VelocityChange ignores mass: the ball leaves at 8 m/s whatever it weighs.
  rb.addForce({0, 8, 0}, ForceMode::VelocityChange);
  step(10);
  EXPECT_EQ(log, (Journal{"hit:Ground", "unhit:Ground"}));
}

// One pairing of mover and wall. otherKinematic counts only when otherHasBody is set, and reported
// is the expected outcome.
struct PairCase {
  const char* name;
  bool moverKinematic;
  bool otherHasBody;
  bool otherKinematic;
  bool reported;
};

class CollisionRuleTest : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(CollisionRuleTest, NeedsANonKinematicBody) {
  const PairCase& c = GetParam();
  Journal log;
  // Without gravity the mover keeps to the z axis and a dynamic wall stays where it is until it is
  // hit.
  physicsGravityOff();
  auto wall = build::object(engine, "Wall").at({0, 0, 3});
  wall.add<BoxCollider>(Vector3{4, 4, 1});
  if (c.otherHasBody) wall.add<Rigidbody>(RigidbodyDef{.mass = 50, .isKinematic = c.otherKinematic});
  wall.add<EventLog>(log);
  auto mover = build::object(engine, "Mover");
  mover.add<BoxCollider>(Vector3{1, 1, 1});
  auto& rb = mover.add<Rigidbody>(RigidbodyDef{.isKinematic = c.moverKinematic});
  // The wall's near face is at z = 2.5 and the mover reaches 0.5 ahead of its centre, so they meet
  // at z = 2. The kinematic mover gets there at i = 20 and goes on through; the dynamic one has
  // its velocity renewed before every step, so a contact cannot stop it for good.
  for (int i = 0; i < 60; ++i) {
    if (c.moverKinematic)
      mover->transform().setPosition({0, 0, i * 0.1f});
    else
      rb.setVelocity({0, 0, 5});
    step();
  }
  // The log belongs to the wall, and the exact match leaves out the exit entries.
  const auto hits = std::count(log.begin(), log.end(), "hit:Mover");
  if (c.reported)
    EXPECT_GE(hits, 1) << c.name;
  else
    EXPECT_EQ(hits, 0) << c.name;
}

// A pair is reported exactly when at least one side has a body that is not kinematic. The names
// become part of the test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CollisionRuleTest,
                         ::testing::Values(PairCase{"dynamic_vs_static", false, false, false, true},
                                           PairCase{"dynamic_vs_kinematic", false, true, true, true},
                                           PairCase{"dynamic_vs_dynamic", false, true, false, true},
                                           PairCase{"kinematic_vs_static", true, false, false, false},
                                           PairCase{"kinematic_vs_kinematic", true, true, true, false},
                                           PairCase{"kinematic_vs_dynamic", true, true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, IgnoredLayersPassThroughEachOther) {
  Journal log;
  Object& g = ground();
  g.setLayer(9);
  auto ball = build::object(engine, "Ball").at({0, 2, 0}).layer(8);
  ball.add<SphereCollider>(0.5f);
  ball.add<Rigidbody>();
  ball.add<EventLog>(log);
  world.ignoreLayerCollision(8, 9);
  // Asked with the layers swapped, because the rule holds for the pair in either order.
  EXPECT_TRUE(world.getIgnoreLayerCollision(9, 8));
  step(60);
  EXPECT_TRUE(log.empty());
  EXPECT_LT(ball->transform().position().y, -1.f);
  // Taking the rule back makes them solid again.
  world.ignoreLayerCollision(8, 9, false);
  ball->transform().setPosition({0, 2, 0});
  // The ball has been falling all this time, so its speed is cleared along with its position;
  // otherwise it would start its second drop already moving fast.
  ball->getComponent<Rigidbody>()->setVelocity({});
  step(80);
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);
  EXPECT_EQ(log, (Journal{"hit:Ground"}));
}

TEST_F(PhysicsTest, BadLayersAreLoggedNotApplied) {
  world.ignoreLayerCollision(-1, 40);
  EXPECT_TRUE(engine.log().contains("ignoreLayerCollision(-1, 40)"));
  // Asking about layers that do not exist answers false, just as for a pair with no rule.
  EXPECT_FALSE(world.getIgnoreLayerCollision(-1, 40));
}

}  // namespace
}  // namespace sb::testing
