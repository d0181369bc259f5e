// Rigidbody2D: settings kept on the component and applied to its Box2D body while simulated.
#include "platform/physics/2d/rigidbody2d.h"

#include <cmath>
#include <string>

#include "platform/core/engine.h"
#include "platform/physics/2d/box2d_bridge.h"
#include "platform/physics/2d/physics2d_world.h"

namespace sb {

using detail::fromB2;
using detail::toB2;

namespace {
// Dynamic leaves the switch and shares the final return, so a value outside the enum also gives a
// dynamic body.
b2BodyType toB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    case RigidbodyType2D::Dynamic: break;
  }
  return b2_dynamicBody;
}
}  // namespace

// A component destroyed while still enabled has to leave the world here, because the world keeps a
// body for it. After onDisable world_ is null and nothing happens.
Rigidbody2D::~Rigidbody2D() {
  if (world_) world_->removeBody(*this);
}

void Rigidbody2D::onEnable() {
  world_ = &engine().service<Physics2DWorld>();
  world_->addBody(*this);
}

void Rigidbody2D::onDisable() {
  if (world_) world_->removeBody(*this);
  world_ = nullptr;
}

// Pushes every stored setting into the body. The type goes first because mass and position
// constraints apply to dynamic bodies only, and both read the type back from the body.
void Rigidbody2D::applySettings() {
  if (!body_) return;
  body_->SetType(toB2(type_));
  body_->SetGravityScale(gravityScale_);
  body_->SetLinearDamping(drag_);
  body_->SetAngularDamping(angularDrag_);
  applyMass();
  applyConstraints();
}

// Makes the body weigh mass_ whatever its shapes' densities add up to. ResetMassData first
// recomputes the figures from the shapes, so repeated calls do not scale an already scaled
// inertia.
void Rigidbody2D::applyMass() {
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  body_->ResetMassData();
  b2MassData md;
  body_->GetMassData(&md);
  // Shapes give the centre and the spread of the mass; the mass itself is the component's.
  if (body_->GetFixtureList() && md.mass > 0) {
    // Inertia grows in proportion to mass: shapes giving 2 kg and an inertia of 0.5 become 1.5
    // when mass_ is 6.
    md.I *= mass_ / md.mass;
  } else {
    md.center.SetZero();
    md.I = mass_ * 0.01f;  // a 0.1 m radius of gyration for a body without shapes
  }
  md.mass = mass_;
  body_->SetMassData(&md);
}

// Rebuilds the joint that holds frozen axes, anchored where the body is now. The old joint is
// destroyed first, so repeated calls never stack joints.
void Rigidbody2D::applyConstraints() {
  if (!body_ || !world_) return;
  if (constraintJoint_) world_->world_->DestroyJoint(constraintJoint_);
  constraintJoint_ = nullptr;
  body_->SetFixedRotation((constraints_ & FreezeRotation) != 0);
  applyMass();  // fixed rotation clears the inertia
  const bool fx = constraints_ & FreezePositionX, fy = constraints_ & FreezePositionY;
  if (body_->GetType() != b2_dynamicBody || (!fx && !fy)) return;
  const b2Vec2 at = body_->GetPosition();
  // Both axes frozen pins the point but still lets the body turn about it; only FreezeRotation
  // stops the turning.
  if (fx && fy) {
    b2RevoluteJointDef def;
    def.Initialize(world_->ground_, body_, at);
    constraintJoint_ = world_->world_->CreateJoint(&def);
  } else {
    // A free axis with no spring: the body slides along it and turns freely.
    b2WheelJointDef def;
    // The axis given is the free one: freezing x leaves (0, 1), so the body can still move along
    // y.
    def.Initialize(world_->ground_, body_, at, fx ? b2Vec2(0, 1) : b2Vec2(1, 0));
    constraintJoint_ = world_->world_->CreateJoint(&def);
  }
}

// Everything is applied again, since a change of type affects the mass and decides whether a
// constraint joint may exist.
void Rigidbody2D::setBodyType(RigidbodyType2D type) {
  type_ = type;
  applySettings();
}

void Rigidbody2D::setMass(float kilograms) {
  // Written as a negated comparison so that NaN is refused along with zero and negative values.
  // The old mass stays.
  if (!(kilograms > 0) || !std::isfinite(kilograms)) {
    log().warning("Rigidbody2D on " + object().path() + ": mass must be above 0; kept " + std::to_string(mass_));
    return;
  }
  mass_ = kilograms;
  applyMass();
}

void Rigidbody2D::setGravityScale(float scale) {
  if (!std::isfinite(scale)) return log().warning("Rigidbody2D: gravity scale must be finite");
  gravityScale_ = scale;
  if (body_) body_->SetGravityScale(scale), body_->SetAwake(true);
}

// Unlike setMass, a bad value is not refused: negative, NaN or infinite drag becomes 0.
void Rigidbody2D::setDrag(float perSecond) {
  drag_ = std::isfinite(perSecond) && perSecond > 0 ? perSecond : 0;
  if (body_) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::setAngularDrag(float perSecond) {
  angularDrag_ = std::isfinite(perSecond) && perSecond > 0 ? perSecond : 0;
  if (body_) body_->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::setConstraints(std::uint8_t constraints) {
  constraints_ = constraints & FreezeAll;
  applyConstraints();
}

Vector2 Rigidbody2D::position() const {
  if (body_) return fromB2(body_->GetPosition());
  const Vector3 p = transform().position();
  return {p.x, p.y};
}

// Box2D's angle is not wrapped, so a body that has turned twice reads 720 degrees.
float Rigidbody2D::rotation() const {
  return body_ ? body_->GetAngle() * kRad2Deg : transform().eulerAngles().z;
}

Vector2 Rigidbody2D::velocity() const { return body_ ? fromB2(body_->GetLinearVelocity()) : Vector2{}; }

void Rigidbody2D::setVelocity(Vector2 v) {
  if (!detail::finite(v)) return log().warning("Rigidbody2D: velocity must be finite");
  if (body_) body_->SetLinearVelocity(toB2(v)), body_->SetAwake(true);
}

float Rigidbody2D::angularVelocity() const { return body_ ? body_->GetAngularVelocity() * kRad2Deg : 0; }

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
  if (!std::isfinite(degreesPerSecond)) return log().warning("Rigidbody2D: angular velocity must be finite");
  if (!body_ || (constraints_ & FreezeRotation)) return;  // Box2D would turn a fixed body that spins
  body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
  body_->SetAwake(true);
}

// An impulse changes the velocity at once, so 6 N·s on a 2 kg body adds 3 m/s; a force acts over
// the step. Without a body, or with a value that is not finite, the call is dropped silently.
void Rigidbody2D::addForce(Vector2 force, ForceMode2D mode) {
  if (!body_ || !detail::finite(force)) return;
  if (mode == ForceMode2D::Impulse)
    body_->ApplyLinearImpulseToCenter(toB2(force), true);
  else
    body_->ApplyForceToCenter(toB2(force), true);
}

void Rigidbody2D::addForceAtPosition(Vector2 force, Vector2 point, ForceMode2D mode) {
  if (!body_ || !detail::finite(force) || !detail::finite(point)) return;
  if (mode == ForceMode2D::Impulse)
    body_->ApplyLinearImpulse(toB2(force), toB2(point), true);
  else
    body_->ApplyForce(toB2(force), toB2(point), true);
}

void Rigidbody2D::addTorque(float torque, ForceMode2D mode) {
  if (!body_ || !std::isfinite(torque)) return;
  if (mode == ForceMode2D::Impulse)
    body_->ApplyAngularImpulse(torque, true);
  else
    body_->ApplyTorque(torque, true);
}

// Only records the target and raises the flag; the body does not move here. A second call before
// the target is used replaces the first.
void Rigidbody2D::movePosition(Vector2 p) {
  if (!detail::finite(p)) return log().warning("Rigidbody2D: movePosition needs a finite point");
  hasMove_ = true;
  moveTarget_ = p;
}

void Rigidbody2D::moveRotation(float degrees) {
  if (!std::isfinite(degrees)) return log().warning("Rigidbody2D: moveRotation needs a finite angle");
  hasRotate_ = true;
  rotateTarget_ = degrees * kDeg2Rad;
}

void Rigidbody2D::setPosition(Vector2 p) {
  if (!detail::finite(p)) return log().warning("Rigidbody2D: setPosition needs a finite point");
  Transform& t = transform();
  // The object's z is kept, as the simulation knows only x and y.
  t.setPosition({p.x, p.y, t.position().z});
  if (!body_) return;
  body_->SetTransform(toB2(p), body_->GetAngle());
  body_->SetAwake(true);
  writtenPosition_ = p;
  // Read back rather than copied from p, because going through the parent's transform can round
  // the value, and any difference from seenPosition_ counts as a teleport.
  seenPosition_ = t.position();
  // The constraint joint is still anchored at the old place and would pull the body back, so it is
  // rebuilt at the new one.
  if (constraints_ & FreezePosition) applyConstraints();
}

}  // namespace sb
