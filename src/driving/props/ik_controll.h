// The driver's inverse-kinematics rig: hands on the wheel, feet on the pedals, eyes on the road.
#pragma once

#include "platform/core/component.h"

namespace sb {
class Animator;
}

class IkControll : public sb::Component {
  SB_COMPONENT(IkControll)
 public:
  bool ikActive = false;
  sb::Ref<sb::Object> rightHandObj;
  sb::Ref<sb::Object> leftHandObj;
  sb::Ref<sb::Object> lookObj;
  sb::Ref<sb::Object> leftFoot;
  sb::Ref<sb::Object> rightFoot;
  sb::Ref<sb::Animator> animator;

  void start() override;
  void onAnimatorIK(int layerIndex) override;
};
