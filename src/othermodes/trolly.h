// A trolley that fails the level when it stays on a fan too long.
#pragma once

#include "platform/core/component.h"

class Trolly : public sb::Component {
  SB_COMPONENT(Trolly)
 public:
  /// Seconds left on the fan before the level fails.
  float time = 4;
  void onTriggerStay(sb::Collider& other) override;
  void onTriggerExit(sb::Collider& other) override;

 private:
  bool failed_ = false;
};
