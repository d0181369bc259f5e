// Bodies follow and drive their transforms; constraints, kinematic moves, child colliders and bad input.
#include <cmath>

#include "fixture.h"

namespace sb::test {
namespace {

TEST_F(Physics2DTest, DynamicBodyWritesItsPoseAndATeleportedTransformMovesIt) {
  Object& ball = body("Ball", {0, 0});
  ball.transform().setPosition({0, 0, 3});
  circle(ball, 0.1f);
  step(50);
  // Velocity is updated before position, so n steps fall g * dt * dt * n * (n + 1) / 2. For 50
  // steps that is the usual half g t squared times 1 + 1/50, hence 1.02 and about 5.0.
  EXPECT_NEAR(ball.transform().position().y, -0.5f * 9.81f * 1.02f, 0.1f);
  EXPECT_EQ(ball.transform().position().z, 3);  // depth is the scene's, not the simulation's
  ball.transform().setPosition({5, 5, 3});
  step();
  EXPECT_NEAR(ball.transform().position().x, 5, 1e-4f);
  EXPECT_LT(ball.transform().position().y, 5.f);
  // The bounds leave room for one step of falling: at about 10 units per second that is 0.2.
  EXPECT_GT(ball.transform().position().y, 4.5f);
}

TEST_F(Physics2DTest, ConstraintsFreezeEachAxis) {
  struct Case {
    std::uint8_t constraints;
    bool xMoves, yMoves, turns;
  };
  for (Case c : {Case{None, true, true, true}, Case{FreezePositionX, false, true, true},
                 Case{FreezePositionY, true, false, true}, Case{FreezeRotation, true, true, false},
                 Case{FreezeAll, false, false, false}}) {
    // Each case gets an engine of its own, so no body or motion carries over from the case before.
    Engine e;
    Object& o = build::object(e, "Box").object();
    auto& rb = o.addComponent<Rigidbody2D>();
    o.addComponent<BoxCollider2D>();
    rb.setConstraints(c.constraints);
    // In half a second a free body moves 1.5 along x, falls over 1 unit and turns 45 degrees, far
    // beyond the limits tested below.
    rb.setVelocity({3, 0});
    rb.setAngularVelocity(90);
    for (int i = 0; i < 25; ++i) e.tick(0.02);
    const Vector3 p = o.transform().position();
    // Euler angles can wrap, so a turn of -10 may read as 350; deltaAngle gives the short way
    // round.
    const float turned = std::abs(deltaAngle(0, o.transform().eulerAngles().z));
    // Streaming a std::uint8_t would print a character, so the value is widened to print as a
    // number.
    const int which = c.constraints;
    EXPECT_EQ(std::abs(p.x) > 0.1f, c.xMoves) << which;
    EXPECT_EQ(std::abs(p.y) > 0.1f, c.yMoves) << which;
    EXPECT_EQ(turned > 5, c.turns) << which;
  }
}

TEST_F(Physics2DTest, KinematicMovePushesWhatIsInTheWayAndStopsAtItsTarget) {
  world.setGravity({0, 0});
  Object& pusher = body("Pusher", {-1, 0}, RigidbodyType2D::Kinematic);
  pusher.addComponent<BoxCollider2D>().setSize({0.5f, 2});
  Object& ball = body("Ball", {0, 0});
  circle(ball, 0.2f);
  auto& rb = *pusher.getComponent<Rigidbody2D>();
  for (int i = 1; i <= 10; ++i) {
    // Each target is one step ahead and worked out from i, so rounding does not build up on the
    // way from -1 to 0.
    rb.movePosition({-1 + 0.1f * static_cast<float>(i), 0});
    step();
  }
  EXPECT_NEAR(pusher.transform().position().x, 0, 1e-4f);
  EXPECT_NEAR(rb.velocity().x, 0, 1e-4f);
  // The pusher's face ends at 0.25, so a ball of radius 0.2 has its centre near 0.45 or further;
  // 0.4 leaves slack for slight overlap.
  EXPECT_GT(ball.transform().position().x, 0.4f);
}

TEST_F(Physics2DTest, ChildColliderRidesItsParentsBody) {
  world.setGravity({0, 0});
  Object& cart = body("Cart", {0, 0}, RigidbodyType2D::Kinematic);  // turns about its origin
  // Has a collider but no body of its own, so it must attach to the cart's; the body count of 1
  // below confirms it.
  Object& bumper = build::object(engine, "Bumper", &cart).at({2, 0, 0});
  circle(bumper, 0.25f);
  step();
  EXPECT_EQ(bumper.getComponent<CircleCollider2D>()->attachedRigidbody(), cart.getComponent<Rigidbody2D>());
  cart.getComponent<Rigidbody2D>()->setAngularVelocity(90);
  step(50);  // a quarter turn: the bumper swings from +x to +y
  EXPECT_NE(world.overlapPoint({0, 2}), nullptr);
  EXPECT_EQ(world.overlapPoint({2, 0}), nullptr);
  EXPECT_EQ(world.bodyCount(), 1);
}

TEST_F(Physics2DTest, BadSettingsAreRefusedWithALogLine) {
  Object& o = body("Thing", {0, 0});
  auto& rb = *o.getComponent<Rigidbody2D>();
  auto& c = circle(o, 0.5f);
  rb.setMass(0);
  rb.setVelocity({NAN, 0});
  c.setRadius(-1);
  o.addComponent<BoxCollider2D>().setSize({-1, 2});
  o.addComponent<TargetJoint2D>().setTarget({INFINITY, 0});
  world.setGravity({0, NAN});
  step(5);
  // A refused value leaves the earlier one in place: the mass stays 1 and the radius keeps the 0.5
  // given by circle().
  EXPECT_EQ(rb.mass(), 1);
  EXPECT_EQ(c.radius(), 0.5f);
  // A NaN that got into the simulation would show up here after the five steps.
  EXPECT_TRUE(std::isfinite(o.transform().position().y));
  for (const char* line : {"mass must be above 0", "velocity must be finite", "radius must be 0 or more",
                           "size must be finite", "target must be finite", "gravity must be finite"})
    EXPECT_TRUE(engine.log().contains(line)) << line;
}

}  // namespace
}  // namespace sb::test
