// A road blocker pair: when the bus passes, the way it came closes and the way ahead opens.
#pragma once

#include "platform/core/component.h"

class BlockerSwitch : public sb::Component {
  SB_COMPONENT(BlockerSwitch)
 public:
  sb::Ref<sb::Object> goingBlock;
  sb::Ref<sb::Object> comingBlocks;

  void onTriggerEnter(sb::Collider& other) override;
};
