// The rotating brush's sweep: while its rig's flag "bClean" is on, the brush rolls across the vehicle and back.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace sb {
class Object;
}

class RotatingBrushMotion : public sb::Component {
  SB_COMPONENT(RotatingBrushMotion)
 public:
  sb::Ref<sb::Object> rod;
  /// metres, the x the sweep starts from and reaches
  float fromX = -5.5f, toX = 5.5f;
  /// seconds for one sweep across
  float sweepSeconds = 8;
  void onEnable() override;
  void update() override;

 private:
  float t_ = 0;
};
