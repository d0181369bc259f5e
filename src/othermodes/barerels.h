// A barrel that scores when it is pushed over the finish.
#pragma once

#include "platform/core/component.h"

class Barerels : public sb::Component {
  SB_COMPONENT(Barerels)
 public:
  /// Points added to the level's running total.
  static constexpr int kFinishBonus = 100;
  void onTriggerEnter(sb::Collider& other) override;
};
