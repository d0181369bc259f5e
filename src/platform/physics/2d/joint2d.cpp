// Joint2D and its kinds: settings kept on the component, joints made by the world when both bodies exist.
#include "platform/physics/2d/joint2d.h"

#include <cmath>
#include <string>

#include "platform/core/engine.h"
#include "platform/physics/2d/box2d_bridge.h"
#include "platform/physics/2d/physics2d_world.h"
#include "platform/physics/2d/rigidbody2d.h"

namespace sb {

using detail::fromB2;
using detail::toB2;

namespace {
/// Box2D's shortest distance joint (metres).
constexpr float kMinDistance = 0.005f;
}  // namespace

Joint2D::~Joint2D() {
  if (world_) world_->removeJoint(*this);
}

void Joint2D::onEnable() {
  world_ = &engine().service<Physics2DWorld>();
  world_->addJoint(*this);
}

void Joint2D::onDisable() {
  if (world_) world_->removeJoint(*this);
  // Null marks the joint as outside the world: later setters only store their values, and the
  // destructor skips a second removal.
  world_ = nullptr;
}

// Used for settings that Box2D fixes when a joint is created. The old joint goes at once and the
// world is marked dirty so a new one can follow. warned_ is cleared before the early return, so a
// changed setting resets it even while disabled.
void Joint2D::rebuild() {
  warned_ = false;
  if (!world_) return;
  world_->unbuildJoint(*this);
  world_->markDirty();
}

void Joint2D::setConnectedBody(Rigidbody2D* body) {
  connected_ = body;
  // Kept apart from the reference, so that having been given a body is still known whatever
  // becomes of connected_.
  hasConnected_ = body != nullptr;
  rebuild();
}

void Joint2D::setAnchor(Vector2 metres) {
  if (!detail::finite(metres)) return log().warning("Joint2D: anchor must be finite");
  anchor_ = metres;
  rebuild();
}

void Joint2D::setConnectedAnchor(Vector2 metres) {
  if (!detail::finite(metres)) return log().warning("Joint2D: connected anchor must be finite");
  connectedAnchor_ = metres;
  // An explicit anchor turns the automatic one off; otherwise the two settings would compete.
  autoConnectedAnchor_ = false;
  rebuild();
}

void Joint2D::setAutoConfigureConnectedAnchor(bool on) {
  autoConnectedAnchor_ = on;
  rebuild();
}

void Joint2D::setEnableCollision(bool on) {
  enableCollision_ = on;
  rebuild();
}

Vector2 Joint2D::reactionForce() const {
  if (!joint_) return {};
  const float dt = engine().time().fixedDeltaTime();
  // Box2D stores the impulse of the last step and multiplies it by the inverse step to get
  // newtons: a step of 0.02 s gives a factor of 50. A step of 0 yields no force instead of a
  // division by zero.
  return fromB2(joint_->GetReactionForce(dt > 0 ? 1 / dt : 0));
}

// ---- hinge --------------------------------------------------------------------------------------

void HingeJoint2D::setUseLimits(bool on) {
  useLimits_ = on;
  // The cast holds because create() makes nothing but a revolute joint. With no joint yet the
  // stored value is enough, as create() copies it into the definition.
  if (auto* j = static_cast<b2RevoluteJoint*>(joint())) j->EnableLimit(on);
}

void HingeJoint2D::setLimits(JointAngleLimits2D degrees) {
  if (!std::isfinite(degrees.min) || !std::isfinite(degrees.max))
    return log().warning("HingeJoint2D on " + object().path() + ": limits must be finite");
  // Box2D requires lower <= upper, so reversed limits are swapped: 30 to -10 becomes -10 to 30.
  if (degrees.min > degrees.max) std::swap(degrees.min, degrees.max);
  limits_ = degrees;
  if (auto* j = static_cast<b2RevoluteJoint*>(joint())) j->SetLimits(limits_.min * kDeg2Rad, limits_.max * kDeg2Rad);
}

void HingeJoint2D::setUseMotor(bool on) {
  useMotor_ = on;
  if (auto* j = static_cast<b2RevoluteJoint*>(joint())) j->EnableMotor(on);
}

void HingeJoint2D::setMotor(JointMotor2D motor) {
  // The negated comparison refuses a NaN torque as well as a negative one.
  if (!std::isfinite(motor.motorSpeed) || !(motor.maxMotorTorque >= 0))
    return log().warning("HingeJoint2D on " + object().path() + ": motor needs a finite speed and a torque of 0 or more");
  motor_ = motor;
  if (auto* j = static_cast<b2RevoluteJoint*>(joint())) {
    j->SetMotorSpeed(motor.motorSpeed * kDeg2Rad);
    j->SetMaxMotorTorque(motor.maxMotorTorque);
  }
}

float HingeJoint2D::jointAngle() const {
  auto* j = static_cast<b2RevoluteJoint*>(joint());
  return j ? j->GetJointAngle() * kRad2Deg : 0;
}

float HingeJoint2D::jointSpeed() const {
  auto* j = static_cast<b2RevoluteJoint*>(joint());
  return j ? j->GetJointSpeed() * kRad2Deg : 0;
}

b2Joint* HingeJoint2D::create(b2World& world, const Bodies& b) {
  // The connected body is A so the joint angle is this body's turn relative to it.
  b2RevoluteJointDef def;
  def.bodyA = b.other;
  def.bodyB = b.self;
  def.localAnchorA = b.other->GetLocalPoint(toB2(b.otherAnchorWorld));
  def.localAnchorB = toB2(anchor());
  // The pose at creation becomes angle zero. With this body at 90 degrees and the other at 30 the
  // reference is 60, so the joint reads 0, and 10 once this body has turned to 100. Limits count
  // from that same zero, and a rebuild sets it anew.
  def.referenceAngle = b.self->GetAngle() - b.other->GetAngle();
  def.collideConnected = enableCollision();
  def.enableLimit = useLimits_;
  def.lowerAngle = limits_.min * kDeg2Rad;
  def.upperAngle = limits_.max * kDeg2Rad;
  def.enableMotor = useMotor_;
  def.motorSpeed = motor_.motorSpeed * kDeg2Rad;
  def.maxMotorTorque = motor_.maxMotorTorque;
  // Cast to Joint2D* before becoming an integer, so that the address can be turned back into a
  // Joint2D* whatever the derived class's layout.
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(static_cast<Joint2D*>(this));
  return world.CreateJoint(&def);
}

// ---- distance -----------------------------------------------------------------------------------

void DistanceJoint2D::setDistance(float metres) {
  if (!(metres >= kMinDistance) || !std::isfinite(metres)) {
    log().warning("DistanceJoint2D on " + object().path() + ": distance must be at least 0.005 m; kept " +
                  std::to_string(distance_));
    return;
  }
  distance_ = metres;
  // Without this, create() would overwrite the given distance with a measured one.
  autoDistance_ = false;
  rebuild();
}

void DistanceJoint2D::setAutoConfigureDistance(bool on) {
  autoDistance_ = on;
  rebuild();
}

void DistanceJoint2D::setMaxDistanceOnly(bool on) {
  maxDistanceOnly_ = on;
  rebuild();
}

b2Joint* DistanceJoint2D::create(b2World& world, const Bodies& b) {
  // Measured each time the joint is made, so in automatic mode a rebuild takes up the current gap
  // between the anchors. The floor keeps coinciding anchors at a length Box2D accepts.
  if (autoDistance_) distance_ = std::max(kMinDistance, (b.selfAnchorWorld - b.otherAnchorWorld).magnitude());
  b2DistanceJointDef def;
  def.bodyA = b.other;
  def.bodyB = b.self;
  def.localAnchorA = b.other->GetLocalPoint(toB2(b.otherAnchorWorld));
  def.localAnchorB = toB2(anchor());
  def.length = distance_;
  // Equal bounds make a rod, a lower bound of 0 a rope: for a distance of 3, the anchors stay 3 m
  // apart or may come anywhere within 3 m.
  def.minLength = maxDistanceOnly_ ? 0 : distance_;
  def.maxLength = distance_;
  def.stiffness = 0;  // rigid within its bounds
  def.damping = 0;
  def.collideConnected = enableCollision();
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(static_cast<Joint2D*>(this));
  return world.CreateJoint(&def);
}

// ---- target -------------------------------------------------------------------------------------

void TargetJoint2D::setTarget(Vector2 worldMetres) {
  if (!detail::finite(worldMetres)) return log().warning("TargetJoint2D: target must be finite");
  target_ = worldMetres;
  targetSet_ = true;
  // The target can move every frame without a rebuild, since Box2D lets a live mouse joint take a
  // new one.
  if (auto* j = static_cast<b2MouseJoint*>(joint())) j->SetTarget(toB2(worldMetres));
}

void TargetJoint2D::setMaxForce(float newtons) {
  if (!(newtons >= 0) || !std::isfinite(newtons)) return log().warning("TargetJoint2D: max force must be 0 or more");
  maxForce_ = newtons;
  if (auto* j = static_cast<b2MouseJoint*>(joint())) j->SetMaxForce(newtons);
}

void TargetJoint2D::setFrequency(float hertz) {
  if (!(hertz > 0) || !std::isfinite(hertz)) return log().warning("TargetJoint2D: frequency must be above 0");
  frequency_ = hertz;
  // Stiffness and damping are worked out from the frequency in create(), so a live joint has to be
  // remade to follow it.
  rebuild();
}

void TargetJoint2D::setDampingRatio(float ratio) {
  if (!(ratio >= 0) || !std::isfinite(ratio)) return log().warning("TargetJoint2D: damping ratio must be 0 or more");
  dampingRatio_ = ratio;
  rebuild();
}

b2Joint* TargetJoint2D::create(b2World& world, const Bodies& b) {
  // Box2D fixes the body's grab point where the target is at creation: start there, then aim.
  b2MouseJointDef def;
  def.bodyA = b.other;
  def.bodyB = b.self;
  def.target = toB2(b.selfAnchorWorld);
  def.maxForce = maxForce_;
  // Turns frequency and damping ratio into a spring for the bodies' mass. For 2 kg against a
  // static body, 5 Hz and ratio 1 give a stiffness of about 1974 N/m and a damping of about 126 N
  // s/m.
  b2LinearStiffness(def.stiffness, def.damping, frequency_, dampingRatio_, b.other, b.self);
  def.collideConnected = true;  // the world's ground is no real partner
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(static_cast<Joint2D*>(this));
  auto* joint = static_cast<b2MouseJoint*>(world.CreateJoint(&def));
  // With no target set, the body is held where its anchor is now. Marking the target as set makes
  // later rebuilds pull back to this same place instead of picking a new one.
  if (!targetSet_) target_ = b.selfAnchorWorld, targetSet_ = true;
  joint->SetTarget(toB2(target_));
  return joint;
}

}  // namespace sb
