// Swings the bus's stop arm out while its door stands open, and folds it back as the door shuts.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace sb {
class Object;
}

namespace art {

/// On the "StopArm" object; reads how far the door has slid along its track.
class StopArmSwing : public sb::Component {
  SB_COMPONENT(StopArmSwing)
 public:
  sb::Ref<sb::Object> door;
  float closedX = 0;      ///< the door's local x when shut, in its track's units
  float openX = 90;       ///< the same when open
  float outDegrees = 90;  ///< the arm's turn about its hinge when fully out
  /// Share of the door's travel at which the arm is fully out.
  float fullAt = 0.5f;

  /// 0 folded to 1 out, as last shown.
  float out() const { return out_; }

  void lateUpdate() override;

 private:
  float out_ = 0;
};

}  // namespace art
