// Switches on a pick-up point's box collider once the point exists.
#pragma once

#include "platform/core/component.h"

class PickPointBoxEnable : public sb::Component {
  SB_COMPONENT(PickPointBoxEnable)
 public:
  void start() override;
};
