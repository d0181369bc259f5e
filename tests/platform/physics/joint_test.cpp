// Joints: a hinge and a cone-twist hold their limits under gravity, and a joint survives its bodies leaving
// and rejoining the world.
#include <cmath>

#include "physics_fixture.h"
#include "platform/physics/joint.h"

namespace sb::testing {
namespace {

struct JointTest : PhysicsTest {
  Ref<Rigidbody> anchor, limb;
  Ref<Joint> joint;

  /// A fixed block and a 1 m bar hanging from its underside by `def`, the bar turned `tilt` degrees about z
  /// so gravity swings it towards the limit.
  void hang(JointDef def, float tilt = 0) {
    auto top = build::object(engine, "Anchor").at({0, 5, 0});
    anchor = &top.add<Rigidbody>(RigidbodyDef{.isKinematic = true});
    top.add<BoxCollider>(Vector3{0.3f, 0.3f, 0.3f});
    auto bar = build::object(engine, "Bar").at({0, 4.35f, 0});
    limb = &bar.add<Rigidbody>(RigidbodyDef{.mass = 2});
    limb->setCenterOfMass({});
    bar.add<BoxCollider>(Vector3{0.1f, 1, 0.1f});
    def.connectedBody = anchor;
    def.anchor = {0, 0.5f, 0};
    joint = &bar.add<Joint>(def);
    step(2);  // the joint takes its rest pose, then the bar is tipped
    bar->transform().rotateAround({0, 4.85f, 0}, {0, 0, 1}, tilt);
  }
  /// Degrees between the bar and straight down.
  float swing() const {
    const Vector3 down = limb->transform().rotation() * Vector3{0, -1, 0};
    return std::acos(std::clamp(-down.y, -1.f, 1.f)) * kRad2Deg;
  }
  float topGap() const {
    return distance(limb->transform().transformPoint({0, 0.5f, 0}), anchor->transform().transformPoint({0, -0.15f, 0}));
  }
};

TEST_F(JointTest, AHingeTurnsOnlyAboutItsAxisAndStopsAtItsLimits) {
  JointDef def;
  def.type = JointType::Hinge;
  def.axis = {0, 0, 1};
  def.secondaryAxis = {1, 0, 0};
  def.lowerLimit = -30;
  def.upperLimit = 30;
  hang(def, 80);  // tipped past the limit: it is brought back inside
  step(150);
  ASSERT_TRUE(joint->inWorld());
  EXPECT_LE(std::abs(joint->hingeAngle()), 33);
  EXPECT_LE(swing(), 33);
  EXPECT_LT(topGap(), 0.05f) << "the bar came off its pin";
  // It turns about z only: the bar stays in the x-y plane.
  EXPECT_NEAR(limb->transform().position().z, 0, 0.02f);
}

TEST_F(JointTest, AConeTwistKeepsTheBarInsideItsCone) {
  JointDef def;
  def.axis = {0, 1, 0};
  def.swingLimit1 = def.swingLimit2 = 20;
  def.twistLimit = 10;
  hang(def, 60);
  step(150);
  ASSERT_TRUE(joint->inWorld());
  EXPECT_LE(swing(), 24);
  EXPECT_LT(topGap(), 0.05f);
}

TEST_F(JointTest, AJointLeavesWithEitherBodyAndComesBackWithIt) {
  JointDef def;
  def.type = JointType::Hinge;
  def.axis = {0, 0, 1};
  hang(def);
  ASSERT_TRUE(joint->inWorld());
  for (Ref<Rigidbody> body : {anchor, limb}) {
    body->setEnabled(false);
    step(5);  // the bar falls free: nothing holds it, nothing dangles
    EXPECT_FALSE(joint->inWorld());
    body->setEnabled(true);
    limb->transform().setPosition({0, 4.35f, 0});
    limb->transform().setRotation(Quaternion::identity());
    limb->setVelocity({});
    step(50);
    EXPECT_TRUE(joint->inWorld());
    EXPECT_LT(topGap(), 0.05f);
  }
  // The body it holds to destroyed outright: the joint idles and says so.
  engine.destroy(anchor->object());
  step(5);
  EXPECT_FALSE(joint->inWorld());
  EXPECT_TRUE(engine.log().contains("needs a Rigidbody on its object and another to hold to"));
}

TEST_F(JointTest, AJointHoldsTheBodyThatReplacesItsObjectsOwn) {
  JointDef def;
  def.type = JointType::Hinge;
  def.axis = {0, 0, 1};
  hang(def);
  ASSERT_TRUE(joint->inWorld());
  Object& bar = limb->object();
  engine.destroy(*limb);
  step(2);
  EXPECT_FALSE(joint->inWorld());
  // A new body on the bar: the joint acts on it, not on the one it knew.
  bar.transform().setPosition({0, 4.35f, 0});
  bar.transform().setRotation(Quaternion::identity());
  limb = &bar.addComponent<Rigidbody>(RigidbodyDef{.mass = 2});
  limb->setCenterOfMass({});
  step(50);
  EXPECT_TRUE(joint->inWorld());
  EXPECT_LT(topGap(), 0.05f) << "the new body fell away";
}

}  // namespace
}  // namespace sb::testing
