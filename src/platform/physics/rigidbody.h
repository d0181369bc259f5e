// The 3D rigid body component: mass, kinematic and gravity flags, constraints, velocities, forces, sleep.
#pragma once

#include "platform/core/component.h"
#include "platform/math/quaternion.h"
#include "platform/physics/physics_types.h"

namespace sb {

namespace detail {
struct PhysicsEntry;
class BulletWorld;
}  // namespace detail

struct RigidbodyDef {
  float mass = 1;          ///< kg; values of 0 or less are taken as 1e-3
  float drag = 0;          ///< 1/s: velocity lost per second, as v *= 1 - drag·dt
  float angularDrag = 0.05f;  ///< 1/s: the same for the angular velocity
  bool isKinematic = false;   ///< moved by its object's transform, never by forces
  bool useGravity = true;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
};

/// Makes its object (and the colliders on it and its children) a moving body of the world.
/// A dynamic body writes its object's world position and rotation after each step; a kinematic one follows
/// its object. Everything can be set before the body joins the world (it joins in onEnable).
class Rigidbody : public Component {
  SB_COMPONENT(Rigidbody)
 public:
  explicit Rigidbody(RigidbodyDef def = {}) : def_(def) {}

  float mass() const { return def_.mass; }
  void setMass(float kg);
  bool isKinematic() const { return def_.isKinematic; }
  void setIsKinematic(bool on);
  bool useGravity() const { return def_.useGravity; }
  void setUseGravity(bool on);
  RigidbodyConstraints constraints() const { return def_.constraints; }
  void setConstraints(RigidbodyConstraints c);
  float drag() const { return def_.drag; }
  void setDrag(float perSecond) { def_.drag = perSecond < 0 ? 0 : perSecond; }
  float angularDrag() const { return def_.angularDrag; }
  void setAngularDrag(float perSecond) { def_.angularDrag = perSecond < 0 ? 0 : perSecond; }

  /// m/s, world space. A kinematic body reports the speed its object moved at in the last step.
  Vector3 velocity() const;
  void setVelocity(Vector3 metresPerSecond);
  /// rad/s about world axes (right-hand sense about each axis vector).
  Vector3 angularVelocity() const;
  void setAngularVelocity(Vector3 radiansPerSecond);
  /// The velocity of a world point moving with the body, m/s.
  Vector3 pointVelocity(Vector3 worldPoint) const;

  void addForce(Vector3 force, ForceMode mode = ForceMode::Force);
  /// `force` given in the object's own axes.
  void addRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);
  /// N·m for Force, rad/s² for Acceleration, N·m·s for Impulse, rad/s for VelocityChange.
  void addTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

  /// In the object's local space (units of its parent scale). Until set, the volume centre of the colliders.
  Vector3 centerOfMass() const;
  void setCenterOfMass(Vector3 local);
  /// Back to the colliders' volume centre.
  void resetCenterOfMass();
  Vector3 worldCenterOfMass() const;

  void sleep();
  void wakeUp();
  bool isSleeping() const;

  /// In the world right now (enabled on an active object).
  bool inWorld() const { return entry_ != nullptr; }

  void onEnable() final;
  void onDisable() final;

 private:
  friend class detail::BulletWorld;
  RigidbodyDef def_;
  bool comSet_ = false;
  Vector3 com_;          // local centre of mass when comSet_, else the last computed one
  Vector3 velocity_;     // kept while out of the world
  Vector3 angularVelocity_;
  bool sleepRequested_ = false;
  detail::PhysicsEntry* entry_ = nullptr;  // owned by the world; cleared when the body leaves it
};

}  // namespace sb
