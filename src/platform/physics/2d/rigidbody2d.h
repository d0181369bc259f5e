// A 2D rigid body in the x,y plane: type, mass, gravity, constraints, velocities, forces and kinematic moves.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/math/vector.h"

class b2Body;
class b2Joint;

namespace sb {

class Physics2DWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

/// Bit flags; combine with |.
enum RigidbodyConstraints2D : std::uint8_t {
  None = 0,
  FreezePositionX = 1,
  FreezePositionY = 2,
  FreezePosition = 3,
  FreezeRotation = 4,
  FreezeAll = 7,
};

enum class ForceMode2D { Force, Impulse };

/// A body of the 2D world. It follows its object's world position (x, y) and rotation about z; the world
/// writes the simulated pose back after every step. Colliders on this object or below it move with it.
class Rigidbody2D : public Component {
  SB_COMPONENT(Rigidbody2D)
 public:
  Rigidbody2D() = default;
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return type_; }
  void setBodyType(RigidbodyType2D type);
  /// Kilograms; values of 0 or less are refused with a log line.
  float mass() const { return mass_; }
  void setMass(float kilograms);
  /// Multiplies the world's gravity; 0 floats.
  float gravityScale() const { return gravityScale_; }
  void setGravityScale(float scale);
  /// 1/s: linear damping.
  float drag() const { return drag_; }
  void setDrag(float perSecond);
  /// 1/s: angular damping.
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float perSecond);
  std::uint8_t constraints() const { return constraints_; }
  void setConstraints(std::uint8_t constraints);

  /// World metres and degrees about z, as simulated (the object's pose before the first step).
  Vector2 position() const;
  float rotation() const;
  /// Metres per second.
  Vector2 velocity() const;
  void setVelocity(Vector2 metresPerSecond);
  /// Degrees per second, counter-clockwise positive.
  float angularVelocity() const;
  void setAngularVelocity(float degreesPerSecond);

  /// Newtons at the centre of mass (or newton-seconds for Impulse).
  void addForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  void addForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
  /// Newton-metres (or their impulse).
  void addTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
  /// Reaches `worldPosition` by the end of the next step, pushing what lies in the way (kinematic drags).
  void movePosition(Vector2 worldPosition);
  /// Degrees about z, reached by the end of the next step.
  void moveRotation(float degrees);
  /// Moves the body at once, without sweeping (the object follows).
  void setPosition(Vector2 worldPosition);

  bool isSimulated() const { return body_ != nullptr; }

  void onEnable() override;
  void onDisable() override;

 private:
  friend class Physics2DWorld;
  friend class Collider2D;
  friend class Joint2D;

  void applySettings();
  void applyMass();
  void applyConstraints();

  Physics2DWorld* world_ = nullptr;  // set while simulated; the world outlives every component
  b2Body* body_ = nullptr;
  b2Joint* constraintJoint_ = nullptr;  // pins frozen axes to the ground
  RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
  float mass_ = 1;
  float gravityScale_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  std::uint8_t constraints_ = None;
  Vector2 pendingVelocity_;
  float pendingAngularVelocity_ = 0;  // radians per second
  bool hasMove_ = false, hasRotate_ = false;
  Vector2 moveTarget_;
  float rotateTarget_ = 0;  // radians
  Vector2 velocityBeforeMove_;
  float angularVelocityBeforeMove_ = 0;
  Vector2 writtenPosition_;  // the body pose last written to the transform
  float writtenAngle_ = 0;   // radians
  Vector3 seenPosition_;     // the transform as read back after that write: any other value is a teleport
  float seenAngle_ = 0;      // radians
};

}  // namespace sb
