// Shows the turntable's "Move" state: the stand sinks, turns once round and rises while a skin changes.
#pragma once

#include "platform/core/component.h"
#include "platform/math/vector.h"

/// On the stand, beside its Animator; the new skin goes on at the bottom of the dip, out of sight.
class PlatformDip : public sb::Component {
  SB_COMPONENT(PlatformDip)
 public:
  /// Metres the stand sinks at the bottom of the dip.
  float depth = 0.6f;
  /// Degrees the stand turns over one dip: a whole turn, so it ends as it began.
  float turn = 360;

  void start() override;
  void lateUpdate() override;

 private:
  sb::Vector3 rest_;
  float yaw_ = 0;
};
