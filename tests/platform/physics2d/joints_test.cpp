// Hinge limits under load, a 30-link hose dragged by a target joint, and rope-like distance joints.
#include <algorithm>
#include <cmath>

#include "fixture.h"

namespace sb::test {
namespace {

TEST_F(Physics2DTest, HingeLimitHoldsAHeavyBarUnderGravityAndTorque) {
  struct Case {
    bool limits;
    float lowestAllowed;  // degrees the bar may reach
  };
  for (Case c : {Case{true, -10.5f}, Case{false, -1e9f}}) {
    Engine e;
    auto& w = e.service<Physics2DWorld>();
    Object& pivot = build::object(e, "Pivot").object();
    pivot.addComponent<Rigidbody2D>().setBodyType(RigidbodyType2D::Static);
    Object& bar = build::object(e, "Bar").at({1, 0, 0});
    auto& rb = bar.addComponent<Rigidbody2D>();
    rb.setMass(50);
    bar.addComponent<BoxCollider2D>().setSize({2, 0.2f});
    auto& hinge = bar.addComponent<HingeJoint2D>();
    hinge.setConnectedBody(pivot.getComponent<Rigidbody2D>());
    hinge.setAnchor({-1, 0});
    hinge.setLimits({-10, 10});
    hinge.setUseLimits(c.limits);
    float lowest = 0;
    for (int i = 0; i < 150; ++i) {
      rb.addTorque(-2000);
      e.tick(0.02);
      lowest = std::min(lowest, hinge.jointAngle());
    }
    EXPECT_GE(lowest, c.lowestAllowed) << "limits " << c.limits;
    if (c.limits) {
      EXPECT_NEAR(hinge.jointAngle(), -10, 0.5f);
      EXPECT_NEAR(bar.transform().eulerAngles().z, 350, 0.5f);
      // The hinge point stays put.
      const Vector3 tip = bar.transform().transformPoint({-1, 0, 0});
      EXPECT_NEAR(distance(toVector2(tip), Vector2{}), 0, 0.01f);
    } else {
      EXPECT_LT(lowest, -60.f);
    }
    (void)w;
  }
}

/// The game's hose: a pinned heavy start segment, 30 small circles each hinged at its centre to the one
/// before and held at distance from it, the far end pulled by a target joint.
struct HoseTest : Physics2DTest {
  static constexpr int kLinks = 30;
  static constexpr float kGap = 0.08f;  // metres between segment centres
  std::vector<Object*> segments;
  TargetJoint2D* grip = nullptr;

  void SetUp() override {
    Object& start = body("Seg3", {0, 0});
    start.getComponent<Rigidbody2D>()->setMass(10000);
    start.getComponent<Rigidbody2D>()->setConstraints(FreezePosition);
    circle(start, 0.04f);
    segments.push_back(&start);
    for (int i = 4; i < 4 + kLinks; ++i) {
      Object& seg = body("Seg" + std::to_string(i), {kGap * static_cast<float>(i - 3), 0});
      auto& rb = *seg.getComponent<Rigidbody2D>();
      rb.setMass(i <= 7 ? (8 - i) * 12.5f : 10.f);
      circle(seg, 0.04f);
      Rigidbody2D* previous = segments.back()->getComponent<Rigidbody2D>();
      auto& hinge = seg.addComponent<HingeJoint2D>();
      hinge.setConnectedBody(previous);
      seg.addComponent<DistanceJoint2D>().setConnectedBody(previous);
      segments.push_back(&seg);
    }
    grip = &segments.back()->addComponent<TargetJoint2D>();
    grip->setMaxForce(5000);  // holds up the 385 kg hose
    grip->setFrequency(2);    // a soft finger: a stiff one whips the chain
  }
  float length() const {
    float sum = 0;
    for (std::size_t i = 1; i < segments.size(); ++i)
      sum += distance(segments[i]->transform().position(), segments[i - 1]->transform().position());
    return sum;
  }
};

TEST_F(HoseTest, DraggedAcrossTheScreenStaysWithinFivePercentOfItsRestLength) {
  const float rest = kGap * kLinks;
  EXPECT_NEAR(length(), rest, 1e-4f);
  // The finger sweeps the hose's reach at the nozzle's top speed.
  const float speed = 9;  // metres per second
  const std::vector<Vector2> waypoints{{2.4f, 0}, {1, 2}, {-2, 1}, {-1, -1.5f}, {2, -1}, {0.5f, 0.3f}, {1.8f, 0.8f}};
  Vector2 target = waypoints.front();
  float worst = 0;
  float leftmost = 10;  // how far the end followed the finger to the left
  for (Vector2 goal : waypoints) {
    while (distance(target, goal) > 1e-4f) {
      target = moveTowards(target, goal, speed * 0.02f);
      grip->setTarget(target);
      step();
      worst = std::max(worst, std::abs(length() - rest) / rest);
      leftmost = std::min(leftmost, segments.back()->transform().position().x);
    }
  }
  step(50);
  worst = std::max(worst, std::abs(length() - rest) / rest);
  EXPECT_LT(worst, 0.05f);
  // The pinned end has not moved, and the free end went where the finger led it.
  EXPECT_NEAR(distance(segments.front()->transform().position(), Vector3{}), 0, 0.01f);
  EXPECT_LT(leftmost, 0.f);
}

TEST_F(Physics2DTest, DistanceJointExactOrAtMost) {
  world.setGravity({0, -10});
  for (bool ropeOnly : {false, true}) {
    Engine e;
    Object& hook = build::object(e, "Hook").object();
    hook.addComponent<Rigidbody2D>().setBodyType(RigidbodyType2D::Static);
    Object& weight = build::object(e, "Weight").at({0, -1, 0});
    auto& rb = weight.addComponent<Rigidbody2D>();
    auto& joint = weight.addComponent<DistanceJoint2D>();
    joint.setConnectedBody(hook.getComponent<Rigidbody2D>());
    joint.setMaxDistanceOnly(ropeOnly);
    // An upward kick: a rod keeps 1 m, a rope lets the weight fly up.
    e.tick(0.02);
    rb.setVelocity({0, 6});
    float closest = 1;
    for (int i = 0; i < 20; ++i) {
      e.tick(0.02);
      closest = std::min(closest, distance(weight.transform().position(), Vector3{}));
    }
    if (ropeOnly)
      EXPECT_LT(closest, 0.5f);
    else
      EXPECT_NEAR(closest, 1, 0.01f);
    EXPECT_NEAR(joint.distance(), 1, 1e-4f);
  }
}

TEST_F(Physics2DTest, JointsSurviveTheirPartnerGoingAndBadSettings) {
  Object& a = body("A", {0, 0});
  Object& b = body("B", {1, 0});
  auto& hinge = b.addComponent<HingeJoint2D>();
  hinge.setConnectedBody(a.getComponent<Rigidbody2D>());
  step();
  EXPECT_TRUE(hinge.isActive());
  engine.destroy(a);
  step(3);
  EXPECT_FALSE(hinge.isActive());
  EXPECT_LT(b.transform().position().y, -0.01f);  // B falls freely on

  Object& lonely = build::object(engine, "Lonely").object();
  lonely.addComponent<DistanceJoint2D>().setDistance(-1);
  step();
  EXPECT_TRUE(engine.log().contains("DistanceJoint2D on Lonely: distance must be"));
  EXPECT_TRUE(engine.log().contains("Joint2D on Lonely needs a simulated Rigidbody2D"));
  auto& self = b.addComponent<HingeJoint2D>();
  self.setConnectedBody(b.getComponent<Rigidbody2D>());
  step();
  EXPECT_FALSE(self.isActive());
}

}  // namespace
}  // namespace sb::test
