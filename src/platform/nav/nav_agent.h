// A walking agent: asks for paths on the walking surface and moves its object along them.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/math/vector.h"
#include "platform/nav/nav_surface.h"

namespace sb {

class NavBuilder;

/// Moves its object over the NavBuilder's surface. A destination is answered at the start of the next
/// frame (so pathPending holds for at least one frame); movement happens after the components' update.
class NavAgent : public Component {
  SB_COMPONENT(NavAgent)
 public:
  float speed = 3.5f;              ///< metres per second, top speed
  float angularSpeed = 120;        ///< degrees per second the object turns to face its way
  float acceleration = 8;          ///< metres per second squared, up and down
  float stoppingDistance = 0;      ///< metres short of the destination where it stops
  bool autoBraking = true;         ///< slow down to stop at the end instead of overshooting
  bool updateRotation = true;      ///< turn the object to face its velocity
  int areaMask = kNavAllAreas;     ///< areas it may walk on
  /// False leaves the object's height to something else (a body standing on colliders under gravity): the
  /// surface's heights are only as good as its cell height, a colliders' floor is exact.
  bool updateHeight = true;

  /// False (and a log line) when the agent is not on the surface.
  bool setDestination(Vector3 target);
  Vector3 destination() const { return destination_; }
  bool pathPending() const { return pending_; }
  bool hasPath() const { return hasPath_; }
  NavPathStatus pathStatus() const { return status_; }
  const std::vector<Vector3>& pathCorners() const { return corners_; }
  /// Metres along the path still to go; infinite until a path exists.
  float remainingDistance() const;
  /// The velocity it wants this frame, metres per second.
  Vector3 desiredVelocity() const { return desiredVelocity_; }
  Vector3 velocity() const { return velocity_; }
  /// The corner it is heading for.
  Vector3 steeringTarget() const;
  bool isOnNavMesh() const;
  bool isStopped() const { return stopped_; }
  void setStopped(bool stopped) { stopped_ = stopped; }
  /// Clears the path; the agent slows to a halt.
  void resetPath();
  /// Moves the agent (and its object) to the surface point nearest `position`; false when there is none.
  bool warp(Vector3 position);

  void onEnable() override;
  void onDisable() override;

 private:
  friend class NavBuilder;
  bool place(Vector3 near);
  void answer();  // computes the pending path
  void move(float dt);
  void writeTransform();
  bool movedByHand() const;

  NavBuilder* builder_ = nullptr;  // set while enabled; the service outlives every component
  std::uint32_t poly_ = 0;         // Detour polygon under the agent (dtPolyRef)
  std::uint32_t surfaceVersion_ = 0;
  bool placed_ = false;
  Vector3 position_;
  Vector3 written_;  // the object's position as last written: anything else is a teleport
  Vector3 destination_;
  bool pending_ = false, hasPath_ = false, stopped_ = false;
  std::uint64_t requestFrame_ = 0;
  NavPathStatus status_ = NavPathStatus::Invalid;
  std::vector<Vector3> corners_;
  std::size_t next_ = 0;  // index of the corner being approached
  Vector3 velocity_, desiredVelocity_;
};

}  // namespace sb
