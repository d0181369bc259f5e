// Rigidbody: settings kept on the component and pushed into its Bullet body while it is in the world.
#include "platform/physics/rigidbody.h"

#include <cmath>

#include "platform/physics/bullet_world.h"

namespace sb {

using detail::fromBt;
using detail::toBt;

namespace {
// Null when there is no entry or it has no rigid body; callers then use the stored values or do
// nothing.
btRigidBody* live(const detail::PhysicsEntry* e) { return e ? e->rigid() : nullptr; }
detail::BulletWorld& worldOf(Component& c) { return c.engine().service<PhysicsWorld>().bullet(); }
}  // namespace

void Rigidbody::onEnable() { worldOf(*this).addBody(*this); }
void Rigidbody::onDisable() { worldOf(*this).removeBody(*this); }

void Rigidbody::setMass(float kg) {
  // Bullet treats mass 0 as a static body, so zero, negative and NaN values all become 0.001 kg.
  def_.mass = kg > 1e-3f ? kg : 1e-3f;
  if (entry_) worldOf(*this).bodyChanged(*this);
}

void Rigidbody::setIsKinematic(bool on) {
  if (def_.isKinematic == on) return;
  def_.isKinematic = on;
  if (entry_) worldOf(*this).bodyChanged(*this);
}

void Rigidbody::setUseGravity(bool on) {
  def_.useGravity = on;
  if (entry_) worldOf(*this).bodyChanged(*this);
}

void Rigidbody::setConstraints(RigidbodyConstraints c) {
  def_.constraints = c;
  if (entry_) worldOf(*this).bodyChanged(*this);
}

Vector3 Rigidbody::velocity() const {
  if (btRigidBody* b = live(entry_)) return fromBt(b->getLinearVelocity());
  return velocity_;
}

void Rigidbody::setVelocity(Vector3 v) {
  // Stored in every case, so a value set outside the world is kept, but only a dynamic body
  // receives it now.
  velocity_ = v;
  if (btRigidBody* b = live(entry_); b && !def_.isKinematic) {
    // A linear factor of 0 blocks its axis: (3, 0, 4) with factor (1, 1, 0) becomes (3, 0, 0). The
    // stored copy stays unmasked. Setting a velocity does not wake a sleeping body, hence
    // activate().
    b->setLinearVelocity(toBt(v) * b->getLinearFactor());
    b->activate(true);
  }
}

Vector3 Rigidbody::angularVelocity() const {
  if (btRigidBody* b = live(entry_)) return fromBt(b->getAngularVelocity());
  return angularVelocity_;
}

void Rigidbody::setAngularVelocity(Vector3 w) {
  angularVelocity_ = w;
  if (btRigidBody* b = live(entry_); b && !def_.isKinematic) {
    b->setAngularVelocity(toBt(w) * b->getAngularFactor());
    b->activate(true);
  }
}

Vector3 Rigidbody::pointVelocity(Vector3 worldPoint) const {
  // Bullet wants the offset from the centre of mass, not a world point. Both branches add spin
  // cross offset: turning at (0, 2, 0), a point 3 units along x gains (0, 0, -6).
  if (btRigidBody* b = live(entry_))
    return fromBt(b->getVelocityInLocalPoint(toBt(worldPoint) - b->getCenterOfMassPosition()));
  return velocity_ + cross(angularVelocity_, worldPoint - worldCenterOfMass());
}

void Rigidbody::addForce(Vector3 f, ForceMode mode) {
  btRigidBody* b = live(entry_);
  if (!b || def_.isKinematic) return;  // forces move only dynamic bodies in the world
  const btVector3 v = toBt(f);
  switch (mode) {
    case ForceMode::Force: b->applyCentralForce(v); break;
    // The solver divides by mass, so multiplying first cancels it: 5 m/s² on 2 kg becomes 10 N.
    case ForceMode::Acceleration: b->applyCentralForce(v * def_.mass); break;
    case ForceMode::Impulse: b->applyCentralImpulse(v); break;
    // Writing the velocity directly bypasses the linear factor that the impulse calls apply
    // themselves, so it is applied by hand.
    case ForceMode::VelocityChange: b->setLinearVelocity(b->getLinearVelocity() + v * b->getLinearFactor()); break;
  }
  b->activate(true);
}

void Rigidbody::addRelativeForce(Vector3 f, ForceMode mode) { addForce(transform().rotation() * f, mode); }

void Rigidbody::addForceAtPosition(Vector3 f, Vector3 worldPoint, ForceMode mode) {
  btRigidBody* b = live(entry_);
  if (!b || def_.isKinematic) return;
  // The offset is taken from the centre of mass, so a push off that point also turns the body.
  const btVector3 rel = toBt(worldPoint) - b->getCenterOfMassPosition();
  const btVector3 v = toBt(f);
  switch (mode) {
    case ForceMode::Force: b->applyForce(v, rel); break;
    case ForceMode::Acceleration: b->applyForce(v * def_.mass, rel); break;
    case ForceMode::Impulse: b->applyImpulse(v, rel); break;
    // For 2 kg and a change of 3 m/s the impulse is 6 N·s, which moves the centre of mass by
    // exactly 3 m/s and adds spin according to the offset.
    case ForceMode::VelocityChange: b->applyImpulse(v * def_.mass, rel); break;
  }
  b->activate(true);
}

void Rigidbody::addTorque(Vector3 t, ForceMode mode) {
  btRigidBody* b = live(entry_);
  if (!b || def_.isKinematic) return;
  const btVector3 v = toBt(t);
  // World inertia from the local one, so that Acceleration ignores mass as it should.
  const auto worldInertia = [&] {
    // Bullet stores inverses, and 0 marks an axis that cannot turn; it stays 0 to avoid dividing
    // by zero. An inverse of 0.5 gives inertia 2, so 3 rad/s² about that axis needs a torque of 6.
    const btVector3 inv = b->getInvInertiaDiagLocal();
    const btVector3 diag(inv.x() != 0 ? 1 / inv.x() : 0, inv.y() != 0 ? 1 / inv.y() : 0,
                         inv.z() != 0 ? 1 / inv.z() : 0);
    const btMatrix3x3& r = b->getWorldTransform().getBasis();
    // scaled() multiplies the columns, so this is rotation times diagonal times transposed
    // rotation: the local inertia expressed in world axes.
    return r.scaled(diag) * r.transpose();
  };
  switch (mode) {
    case ForceMode::Force: b->applyTorque(v); break;
    case ForceMode::Acceleration: b->applyTorque(worldInertia() * v); break;
    case ForceMode::Impulse: b->applyTorqueImpulse(v); break;
    case ForceMode::VelocityChange:
      b->setAngularVelocity(b->getAngularVelocity() + v * b->getAngularFactor());
      break;
  }
  b->activate(true);
}

Vector3 Rigidbody::centerOfMass() const { return com_; }

void Rigidbody::setCenterOfMass(Vector3 local) {
  com_ = local;
  comSet_ = true;
  if (entry_) {
    // The Bullet body is not touched here, only flagged. The entry's flag and the world's mark are
    // set together, while centerOfMass() returns the new value at once.
    entry_->dirty = true;
    worldOf(*this).markBodyDirty();
  }
}

void Rigidbody::resetCenterOfMass() {
  comSet_ = false;
  if (entry_) {
    entry_->dirty = true;
    worldOf(*this).markBodyDirty();
  }
}

Vector3 Rigidbody::worldCenterOfMass() const { return transform().transformPoint(com_); }

void Rigidbody::sleep() {
  // The request is remembered even when there is no body to put to sleep; wakeUp() clears it.
  sleepRequested_ = true;
  if (btRigidBody* b = live(entry_); b && !def_.isKinematic) {
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    // Velocities are zeroed first so the body does not resume its old motion on waking. The forced
    // call is used because setActivationState() has no effect on a body whose deactivation is
    // disabled.
    b->forceActivationState(ISLAND_SLEEPING);
  }
}

void Rigidbody::wakeUp() {
  sleepRequested_ = false;
  if (btRigidBody* b = live(entry_); b && !def_.isKinematic) b->activate(true);
}

bool Rigidbody::isSleeping() const {
  // Kinematic bodies and those outside the world report false, even after sleep() was called.
  if (btRigidBody* b = live(entry_); b && !def_.isKinematic) return b->getActivationState() == ISLAND_SLEEPING;
  return false;
}

}  // namespace sb
