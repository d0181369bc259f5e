// Joints between two rigid bodies: a cone-twist (shoulder, hip, neck) or a hinge (elbow, knee), with limits.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/math/vector.h"

class btTypedConstraint;
class btRigidBody;

namespace sb {

class Rigidbody;

enum class JointType { ConeTwist, Hinge };

/// How a joint ties its object's body to `connectedBody`. Axes and the anchor are in the joint object's
/// own space and are taken as they stand when the joint first acts: that pose is the joint's rest pose.
struct JointDef {
  JointType type = JointType::ConeTwist;
  /// The body held to; a joint without one does nothing (and says so once).
  Ref<Rigidbody> connectedBody;
  Vector3 anchor;                ///< local units of the joint's object
  Vector3 axis{0, 1, 0};         ///< local: the twist axis of a cone-twist, the turning axis of a hinge
  Vector3 secondaryAxis{1, 0, 0};  ///< local, across `axis`: the cone's first swing turns about it
  float swingLimit1 = 45;  ///< degrees each way about secondaryAxis
  float swingLimit2 = 45;  ///< degrees each way about the third axis
  float twistLimit = 20;   ///< degrees each way about axis
  float lowerLimit = -90;  ///< degrees, hinge
  float upperLimit = 0;    ///< degrees, hinge
};

/// A joint on an object with a Rigidbody. It acts while both bodies are in the world and at least one of
/// them is dynamic, and comes back by itself when a body returns (a body that leaves the world takes the
/// joint out with it).
class Joint : public Component {
  SB_COMPONENT(Joint)
 public:
  explicit Joint(JointDef def = {});
  ~Joint() override;

  const JointDef& def() const { return def_; }
  /// Acting in the world right now.
  bool inWorld() const;
  /// The angle (degrees) a hinge is bent from its rest pose; 0 for a cone-twist or a joint not acting.
  float hingeAngle() const;

  void fixedUpdate() override;
  void onDisable() override;

 private:
  void attach();
  void detach();
  /// The object's Rigidbody, looked up again only once the one found last is gone: components are only
  /// ever appended, so the first live one stays the first while it lives.
  Rigidbody* ownBody() const;

  JointDef def_;
  mutable Ref<Rigidbody> own_;
  std::unique_ptr<btTypedConstraint> constraint_;
  bool framesTaken_ = false;
  bool warned_ = false;
  Vector3 restA_[4], restB_[4];  // joint frame (origin, x, y, z) in each object's own space
};

}  // namespace sb
