// A stop's parking zone: once the parking bar is full, the bus is snapped to the zone's pose.
#pragma once

#include "platform/core/component.h"

class SetPlayerPosition : public sb::Component {
  SB_COMPONENT(SetPlayerPosition)
 public:
  /// Seconds between a full bar and the snap.
  static constexpr float kSnapDelay = 0.5f;

  void onTriggerStay(sb::Collider& other) override;

 private:
  sb::Co snap(sb::Ref<sb::Object> bus);
};
