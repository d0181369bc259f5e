// How a wash vehicle shows its animator's flags: wheels turning while it drives, a lift while a flyer flies.
#pragma once

#include "platform/core/component.h"

/// On "CAR" beside its Animator (flags "bDrive", "bFlyOut", "bTest", "bDriveOut").
class VehicleLook : public sb::Component {
  SB_COMPONENT(VehicleLook)
 public:
  /// degrees per second of wheel turn while driving
  float wheelSpin = 540;
  void update() override;

 private:
  float t_ = 0;
};
