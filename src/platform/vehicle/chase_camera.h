// The camera rig: follows a target from behind at a distance and height, with smoothing.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/input.h"
#include "platform/math/quaternion.h"

namespace sb {

enum class CameraView : std::uint8_t {
  Chase,    ///< third person, behind and above the target
  Cockpit,  ///< at the driver's seat, looking ahead
};

/// On the camera object. Moves in lateUpdate, after the vehicles have moved.
class ChaseCamera : public Component {
  SB_COMPONENT(ChaseCamera)
 public:
  Ref<Object> target;
  CameraView view = CameraView::Chase;
  float distance = 12;        ///< metres behind the target
  float height = 4.5f;        ///< metres above it
  float lookHeight = 1.5f;    ///< metres above the target's origin that the camera looks at
  float followRate = 4;       ///< 1/s: how fast the position closes in (larger is stiffer)
  /// m: a target that moves farther than this in one frame was placed, not driven; the camera jumps with it.
  float teleportDistance = 15;
  float turnRate = 3;         ///< 1/s: how fast the heading swings round behind the target
  Vector3 cockpitOffset{-0.6f, 2.3f, 4.8f};  ///< metres, in the target's space
  /// Switches between the chase and the cockpit view (None: no key).
  Key viewKey = Key::C;
  /// Reduced motion (the player's setting, read every frame): the camera keeps its distance rigidly
  /// instead of lagging and catching up, and turns only with the bus's lasting heading changes.
  bool reducedMotion = false;
  /// degrees: with reduced motion, heading wobbles smaller than this leave the camera still.
  float reducedYawDeadBand = 6;
  /// 1/s: with reduced motion, how fast the heading swings round (gentler than turnRate).
  float reducedTurnRate = 1.5f;

  /// Jump to the wanted pose at once (after a target change or a teleport).
  void snap();

  void update() override;
  void lateUpdate() override;

 private:
  Vector3 desiredPosition(float yawDegrees) const;
  float yaw_ = 0;
  bool placed_ = false;
  Ref<Object> placedFor_;
  Vector3 lastTargetPosition_;
};

}  // namespace sb
