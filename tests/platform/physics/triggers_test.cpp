// Trigger events: enter once, stay every step, exit on leaving, silence when a party leaves the world.
#include <algorithm>

#include "physics_fixture.h"

namespace sb::testing {
namespace {

using Journal = std::vector<std::string>;

// Zone fills -1 to 1 on each axis and the ball waits outside at z -10. The ball is kinematic, so
// it goes only where a test puts it. Both objects carry a log, which lets a test compare what each
// side hears.
struct TriggerTest : PhysicsTest {
  Journal zoneLog, ballLog;
  Object* zone = nullptr;
  Object* ball = nullptr;
  void SetUp() override {
    zone = &trigger("Zone", {0, 0, 0}, {2, 2, 2});
    zone->addComponent<EventLog>(zoneLog);
    ball = &build::object(engine, "Ball").at({0, 0, -10}).object();
    ball->addComponent<SphereCollider>(0.5f);
    body(*ball, {.isKinematic = true});
    ball->addComponent<EventLog>(ballLog);
    // Both parties enter the world apart, so a later "enter" can only come from a test's own move.
    step();
  }
  // Changes the transform only; events follow at the next step.
  void moveBall(Vector3 p) { ball->transform().setPosition(p); }
  bool has(const Journal& j, const std::string& s) { return std::find(j.begin(), j.end(), s) != j.end(); }
};

TEST_F(TriggerTest, EnterOnceStayEveryStepExitOnLeaving) {
  EXPECT_TRUE(zoneLog.empty());
  moveBall({0, 0, 0});
  step();
  // The step that begins an overlap sends "enter" and then "stay" at once, to the trigger and to
  // the plain collider alike.
  EXPECT_EQ(zoneLog, (Journal{"enter:Ball", "stay:Ball"}));
  EXPECT_EQ(ballLog, (Journal{"enter:Zone", "stay:Zone"}));
  zoneLog.clear();
  step(3);
  EXPECT_EQ(zoneLog, (Journal{"stay:Ball", "stay:Ball", "stay:Ball"}));
  zoneLog.clear();
  moveBall({0, 0, 10});
  step();
  // The step that ends the overlap sends no last "stay".
  EXPECT_EQ(zoneLog, (Journal{"exit:Ball"}));
  zoneLog.clear();
  step(2);
  EXPECT_TRUE(zoneLog.empty());
  // Coming back is a new overlap.
  moveBall({0, 0, 0.5f});
  step();
  EXPECT_EQ(zoneLog, (Journal{"enter:Ball", "stay:Ball"}));
}

TEST_F(TriggerTest, NoStepNoEvents) {
  moveBall({0, 0, 0});
  // At time scale 0 the engine still ticks but no physics step runs, so the overlap goes
  // unnoticed.
  engine.time().setTimeScale(0);
  for (int i = 0; i < 5; ++i) engine.tick(kStep);
  EXPECT_TRUE(zoneLog.empty());
}

/// Deactivates whatever enters its trigger.
class Deactivator : public Component {
  SB_COMPONENT(Deactivator)
 public:
  void onTriggerEnter(Collider& other) override { other.object().setActive(false); }
};

struct LeaveCase {
  const char* name;
  // A plain function pointer, so the lambdas in the case list must not capture; they get the
  // fixture as an argument.
  void (*leave)(TriggerTest&);
};

class TriggerLeaveTest : public TriggerTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(TriggerLeaveTest, LeavingTheWorldInsideATriggerSendsNoExit) {
  moveBall({0, 0, 0});
  // The overlap must be established first, otherwise a missing "exit" would prove nothing.
  step(2);
  zoneLog.clear();
  GetParam().leave(*this);
  step(3);
  EXPECT_FALSE(has(zoneLog, "exit:Ball")) << GetParam().name;
  // ballLog is not cleared, as the steps before bring it no "exit". It belongs to the fixture, so
  // it can be read even after the ball is destroyed.
  EXPECT_FALSE(has(ballLog, "exit:Zone")) << GetParam().name;
  for (const auto& line : zoneLog) EXPECT_EQ(line, "stay:Ball") << GetParam().name;  // only the frame it went
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerLeaveTest,
    ::testing::Values(LeaveCase{"deactivate ball", [](TriggerTest& t) { t.ball->setActive(false); }},
                      LeaveCase{"destroy ball", [](TriggerTest& t) { t.engine.destroy(*t.ball); }},
                      LeaveCase{"disable ball collider",
                                [](TriggerTest& t) { t.ball->getComponent<SphereCollider>()->setEnabled(false); }},
                      LeaveCase{"deactivate zone", [](TriggerTest& t) { t.zone->setActive(false); }}),
    [](const auto& info) {
      // GoogleTest allows only letters, digits and underscores in these names, so "destroy ball"
      // becomes "destroy_ball".
      std::string n = info.param.name;
      std::replace(n.begin(), n.end(), ' ', '_');
      return n;
    });

TEST_F(TriggerTest, ReactivatedInsideEntersAgain) {
  moveBall({0, 0, 0});
  step(2);
  ball->setActive(false);
  // This step lets the world see the ball gone; its return then counts as a new overlap with a
  // fresh "enter".
  step();
  zoneLog.clear();
  ball->setActive(true);
  step();
  EXPECT_EQ(zoneLog, (Journal{"enter:Ball", "stay:Ball"}));
}

TEST_F(TriggerTest, HandlerChangesApplyAfterTheStep) {
  // The zone's handler deactivates the ball at enter: the ball hears nothing more, and there is no exit.
  zone->addComponent<Deactivator>();
  moveBall({0, 0, 0});
  step();
  EXPECT_FALSE(ball->activeSelf());
  step(2);
  EXPECT_FALSE(has(zoneLog, "exit:Ball"));
  // Normally the entering step also sends a "stay"; here the handler's change stops even that one.
  EXPECT_EQ(std::count(zoneLog.begin(), zoneLog.end(), "stay:Ball"), 0);
}

TEST_F(PhysicsTest, TriggersSeeStaticKinematicAndDynamicColliders) {
  Journal log;
  // A trigger carried by a kinematic body passes over a static box.
  auto carrier = build::object(engine, "Carrier").at({0, 0, -5});
  carrier.add<Rigidbody>(RigidbodyDef{.isKinematic = true});
  carrier.add<BoxCollider>(Vector3{1, 1, 1}).setIsTrigger(true);
  // Three objects share this log, so the names of the others must differ for the counts to tell
  // the pairs apart.
  carrier.add<EventLog>(log);
  box("Static", {0, 0, 0});
  // A static trigger that a falling ball drops through.
  auto& hole = trigger("Hole", {10, 0, 0}, {2, 2, 2});
  hole.addComponent<EventLog>(log);
  auto ball = build::object(engine, "Ball").at({10, 3, 0});
  // The ball has to fall from y 3 until it is wholly below the hole's lower face at -1, so its
  // centre must pass -1.25. The 60 steps, 1.2 s in all, leave time for that.
  ball.add<SphereCollider>(0.25f);
  ball.add<Rigidbody>();
  // Two static colliders never meet: a static trigger over a static box stays silent.
  auto& lone = trigger("Lone", {20, 0, 0}, {2, 2, 2});
  lone.addComponent<EventLog>(log);
  box("Rock", {20, 0, 0});
  step();
  // Moved only after a step apart, so the carrier meets the static box as a new overlap.
  carrier->transform().setPosition({0, 0, 0});
  step(60);
  auto count = [&](const std::string& s) { return std::count(log.begin(), log.end(), s); };
  EXPECT_EQ(count("enter:Static"), 1);
  EXPECT_EQ(count("enter:Ball"), 1);
  EXPECT_EQ(count("exit:Ball"), 1);
  EXPECT_EQ(count("enter:Rock"), 0);
}

TEST_F(PhysicsTest, EventsReachDisabledComponentsAndTheBodyObject) {
  Journal rootLog, childLog;
  auto bus = build::object(engine, "Bus").at({0, 0, -10});
  bus.add<Rigidbody>(RigidbodyDef{.isKinematic = true});
  // Disabled on purpose: physics events must reach a component that is switched off.
  bus.add<EventLog>(rootLog).setEnabled(false);
  auto door = bus.child("Door");
  door.add<BoxCollider>(Vector3{1, 1, 1}).setIsTrigger(true);
  door.add<EventLog>(childLog);
  box("Stop", {0, 0, 0});
  step();
  // Moving the bus carries the door's trigger onto Stop. Both the child that holds the collider
  // and the parent that holds the body hear it, each once per event.
  bus->transform().setPosition({0, 0, 0});
  step();
  EXPECT_EQ(rootLog, (Journal{"enter:Stop", "stay:Stop"}));
  EXPECT_EQ(childLog, (Journal{"enter:Stop", "stay:Stop"}));
}

TEST_F(PhysicsTest, ATriggerIgnoresItsOwnBody) {
  Journal log;
  auto bus = build::object(engine, "Bus");
  bus.add<Rigidbody>(RigidbodyDef{.isKinematic = true});
  bus.add<BoxCollider>(Vector3{2, 2, 4});
  bus.add<EventLog>(log);
  // The sensor encloses the solid box from the first step on. Both belong to the body on the bus,
  // so the pair must be left out; the log sits on the body's object, where events of child
  // colliders arrive too.
  bus.child("Sensor").add<BoxCollider>(Vector3{3, 3, 5}).setIsTrigger(true);
  step(3);
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace sb::testing
