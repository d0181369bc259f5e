// A passenger's umbrella rig: the left hand holds the umbrella's handle.
#pragma once

#include "platform/core/component.h"

namespace sb {
class Animator;
}

class embrelaik : public sb::Component {
  SB_COMPONENT(embrelaik)
 public:
  bool ikActive = false;
  sb::Ref<sb::Object> leftHandObj;
  sb::Ref<sb::Animator> animator;

  void start() override;
  void onAnimatorIK(int layerIndex) override;
};
