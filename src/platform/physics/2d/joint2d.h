// 2D joints between a body and a connected body (or the world): hinge, distance and drag target.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/math/vector.h"
#include "platform/physics/2d/rigidbody2d.h"

class b2Body;
class b2Joint;
class b2World;

namespace sb {

class Physics2DWorld;

/// A constraint on this object's Rigidbody2D. Without a connected body the partner is the world, and
/// the connected anchor is in world metres. Settings changed while simulated rebuild the joint.
class Joint2D : public Component {
 public:
  ~Joint2D() override;

  Rigidbody2D* connectedBody() const { return connected_.get(); }
  void setConnectedBody(Rigidbody2D* body);
  /// Metres in this body's frame.
  Vector2 anchor() const { return anchor_; }
  void setAnchor(Vector2 metres);
  /// Metres in the connected body's frame (world metres when there is none).
  Vector2 connectedAnchor() const { return connectedAnchor_; }
  void setConnectedAnchor(Vector2 metres);
  /// When on, the connected anchor is placed where the anchor is when the joint is made (the default
  /// of every kind but the distance joint, whose anchors sit at the body origins).
  bool autoConfigureConnectedAnchor() const { return autoConnectedAnchor_; }
  void setAutoConfigureConnectedAnchor(bool on);
  /// Whether the two joined bodies collide with each other.
  bool enableCollision() const { return enableCollision_; }
  void setEnableCollision(bool on);

  /// Whether the joint is in the world (both bodies simulated).
  bool isActive() const { return joint_ != nullptr; }
  /// Newtons the joint applied in the last step.
  Vector2 reactionForce() const;

  void onEnable() override;
  void onDisable() override;

 protected:
  explicit Joint2D(bool autoConnectedAnchor = true) : autoConnectedAnchor_(autoConnectedAnchor) {}
  struct Bodies {
    b2Body* self;
    b2Body* other;  // the connected body or the world's ground
    Vector2 selfAnchorWorld, otherAnchorWorld;
  };
  virtual b2Joint* create(b2World& world, const Bodies& bodies) = 0;
  void rebuild();
  b2Joint* joint() const { return joint_; }

 private:
  friend class Physics2DWorld;
  Physics2DWorld* world_ = nullptr;  // set while registered; the world outlives every component
  b2Joint* joint_ = nullptr;
  Ref<Rigidbody2D> connected_;
  Vector2 anchor_, connectedAnchor_;
  bool autoConnectedAnchor_;
  bool enableCollision_ = false;
  bool hasConnected_ = false;  // a connected body was given (it may since have gone)
  bool built_ = false;
  bool warned_ = false;
};

struct JointAngleLimits2D {
  float min = 0;  ///< degrees
  float max = 0;  ///< degrees
};

struct JointMotor2D {
  float motorSpeed = 0;        ///< degrees per second
  float maxMotorTorque = 10000;  ///< newton-metres
};

/// Lets the body turn about the anchor; angles are this body's turn relative to the connected one,
/// measured from their angle when the joint was made.
class HingeJoint2D : public Joint2D {
  SB_COMPONENT(HingeJoint2D)
 public:
  bool useLimits() const { return useLimits_; }
  void setUseLimits(bool on);
  JointAngleLimits2D limits() const { return limits_; }
  void setLimits(JointAngleLimits2D degrees);
  bool useMotor() const { return useMotor_; }
  void setUseMotor(bool on);
  JointMotor2D motor() const { return motor_; }
  void setMotor(JointMotor2D motor);
  /// Degrees, as simulated (0 when not active).
  float jointAngle() const;
  /// Degrees per second.
  float jointSpeed() const;

 protected:
  b2Joint* create(b2World& world, const Bodies& bodies) override;

 private:
  bool useLimits_ = false, useMotor_ = false;
  JointAngleLimits2D limits_;
  JointMotor2D motor_;
};

/// Keeps the anchors at a distance: exactly, or at most (a rope) with maxDistanceOnly.
class DistanceJoint2D : public Joint2D {
  SB_COMPONENT(DistanceJoint2D)
 public:
  DistanceJoint2D() : Joint2D(false) {}
  /// Metres; refused below 0.005.
  float distance() const { return distance_; }
  void setDistance(float metres);
  /// When on, the distance is measured when the joint is made.
  bool autoConfigureDistance() const { return autoDistance_; }
  void setAutoConfigureDistance(bool on);
  bool maxDistanceOnly() const { return maxDistanceOnly_; }
  void setMaxDistanceOnly(bool on);

 protected:
  b2Joint* create(b2World& world, const Bodies& bodies) override;

 private:
  float distance_ = 1;
  bool autoDistance_ = true;
  bool maxDistanceOnly_ = false;
};

/// Pulls the anchor towards a world target with a soft spring (dragging with a finger).
class TargetJoint2D : public Joint2D {
  SB_COMPONENT(TargetJoint2D)
 public:
  /// World metres; until set, the anchor's place when the joint is made.
  Vector2 target() const { return target_; }
  void setTarget(Vector2 worldMetres);
  /// Newtons.
  float maxForce() const { return maxForce_; }
  void setMaxForce(float newtons);
  /// Hertz of the spring.
  float frequency() const { return frequency_; }
  void setFrequency(float hertz);
  /// 0 (springy) to 1 (critically damped).
  float dampingRatio() const { return dampingRatio_; }
  void setDampingRatio(float ratio);

 protected:
  b2Joint* create(b2World& world, const Bodies& bodies) override;

 private:
  Vector2 target_;
  bool targetSet_ = false;
  float maxForce_ = 1000;
  float frequency_ = 5;
  float dampingRatio_ = 1;
};

}  // namespace sb
