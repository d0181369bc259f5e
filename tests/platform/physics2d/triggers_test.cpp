// 2D trigger and collision events: enter once, stay every step, exit, and who hears them.
#include <algorithm>

#include "fixture.h"

namespace sb::test {
namespace {

struct TriggerTest : Physics2DTest {
  Object* zone = nullptr;
  Object* probe = nullptr;
  Rigidbody2D* probeBody = nullptr;

  /// A static trigger box 1 m wide at the origin and a kinematic probe to its left.
  void SetUp() override {
    world.setGravity({0, 0});
    zone = &build::object(engine, "Zone").object();
    zone->addComponent<BoxCollider2D>().setTrigger(true);
    zone->addComponent<EventLog2D>(journal, "Zone");
    zone->addComponent<EventLog2D>(journal, "ZoneOff").setEnabled(false);
    probe = &body("Probe", {-2, 0}, RigidbodyType2D::Kinematic);
    probeBody = probe->getComponent<Rigidbody2D>();
    circle(*probe, 0.1f);
    probe->addComponent<EventLog2D>(journal, "Probe");
  }
  void moveProbeTo(float x) {
    probeBody->movePosition({x, 0});
    step();
  }
};

TEST_F(TriggerTest, EnterOnceStayEachStepExitOnceToBothSidesAndDisabledComponents) {
  // The lines of each step, for each listener.
  std::vector<Journal> steps;
  for (int i = 1; i <= 40; ++i) {
    journal.clear();
    moveProbeTo(-2 + 0.1f * static_cast<float>(i));
    steps.push_back(journal);
  }
  for (const char* who : {"Zone", "ZoneOff", "Probe"}) {
    const std::string name = who;
    const std::string other = name == "Probe" ? "Zone" : "Probe";
    std::vector<int> enters, exits, stays;
    for (int i = 0; i < static_cast<int>(steps.size()); ++i) {
      const Journal& j = steps[static_cast<std::size_t>(i)];
      auto has = [&](const std::string& what) { return std::count(j.begin(), j.end(), name + " " + what + " " + other); };
      for (auto [list, what] : {std::pair{&enters, "enter"}, std::pair{&exits, "exit"}, std::pair{&stays, "stay"}})
        for (long k = 0; k < has(what); ++k) list->push_back(i);
    }
    ASSERT_EQ(enters.size(), 1u) << name;
    ASSERT_EQ(exits.size(), 1u) << name;
    // A stay in every step from the enter up to the exit, once each, and in no other.
    std::vector<int> expected;
    for (int i = enters[0]; i < exits[0]; ++i) expected.push_back(i);
    EXPECT_EQ(stays, expected) << name;
    // The probe crosses 1.2 m of box and its own 0.2 m at 0.1 m a step.
    EXPECT_NEAR(exits[0] - enters[0], 13, 1) << name;
  }
}

TEST_F(TriggerTest, LeavingTheWorldInsideSendsNoExitAndComingBackEntersAgain) {
  moveProbeTo(0);
  step(2);
  ASSERT_EQ(count("Zone enter Probe"), 1u);
  probe->setActive(false);
  step(3);
  EXPECT_EQ(count("Zone exit Probe"), 0u);
  EXPECT_EQ(count("Probe exit Zone"), 0u);
  probe->setActive(true);
  step(2);
  EXPECT_EQ(count("Zone enter Probe"), 2u);
  engine.destroy(*probe);
  step(3);
  EXPECT_EQ(count("Zone exit Probe"), 0u);
}

/// Switches off whatever enters.
class OffOnEnter : public Component {
  SB_COMPONENT(OffOnEnter)
 public:
  void onTriggerEnter2D(Collider2D& other) override { other.setEnabled(false); }
};

TEST_F(TriggerTest, ColliderSwitchedOffInsideAHandlerSendsNoExit) {
  zone->addComponent<OffOnEnter>();
  moveProbeTo(0);
  step(3);
  EXPECT_EQ(count("Zone enter Probe"), 1u);
  EXPECT_EQ(count("Zone exit Probe"), 0u);
  EXPECT_FALSE(probe->getComponent<CircleCollider2D>()->enabled());
}

TEST_F(Physics2DTest, TriggerOnAJointedBodyStillMeetsItsPartner) {
  world.setGravity({0, 0});
  Object& a = body("A", {0, 0});
  circle(a, 0.3f, true);
  a.addComponent<EventLog2D>(journal, "A");
  Object& b = body("B", {0.2f, 0});
  circle(b, 0.3f);
  b.addComponent<HingeJoint2D>().setConnectedBody(a.getComponent<Rigidbody2D>());
  step(2);
  EXPECT_EQ(count("A enter B"), 1u);
}

TEST_F(Physics2DTest, NoTriggerEventsWithinOneBodyOrBetweenStaticShapes) {
  Object& s = build::object(engine, "Static").object();
  s.addComponent<BoxCollider2D>().setTrigger(true);
  s.addComponent<EventLog2D>(journal, "Static");
  Object& wall = build::object(engine, "Wall").object();
  wall.addComponent<CircleCollider2D>();
  Object& b = body("Body", {5, 0}, RigidbodyType2D::Kinematic);
  circle(b, 0.5f, true);
  circle(b, 0.5f);
  b.addComponent<EventLog2D>(journal, "Body");
  step(3);
  EXPECT_TRUE(journal.empty()) << journal.front();
}

TEST_F(Physics2DTest, CollisionEnterCarriesTheImpactVelocityToBothSides) {
  Object& ground = build::object(engine, "Ground").at({0, -0.5f, 0});
  ground.addComponent<BoxCollider2D>().setSize({10, 1});
  auto& groundLog = ground.addComponent<EventLog2D>(journal, "Ground");
  Object& ball = body("Ball", {0, 1.1f});
  circle(ball, 0.1f);
  auto& ballLog = ball.addComponent<EventLog2D>(journal, "Ball");
  step(80);
  EXPECT_EQ(count("Ball hit Ground"), 1u);
  EXPECT_EQ(count("Ground hit Ball"), 1u);
  // A 1 m fall: about 4.4 m/s; seen from the ball the ground comes up at it.
  EXPECT_NEAR(ballLog.lastCollision.relativeVelocity.y, 4.4f, 0.4f);
  EXPECT_NEAR(groundLog.lastCollision.relativeVelocity.y, -4.4f, 0.4f);
  EXPECT_EQ(ballLog.lastCollision.otherCollider.get(), ball.getComponent<CircleCollider2D>());
  EXPECT_NEAR(ball.transform().position().y, 0.1f, 0.02f);
}

}  // namespace
}  // namespace sb::test
