// The painted bay of a parking level: a bus tagged "Player" entering it completes the level.
#pragma once

#include "platform/core/component.h"

class ParkingFinishPoint : public sb::Component {
  SB_COMPONENT(ParkingFinishPoint)
 public:
  void onTriggerEnter(sb::Collider& other) override;
};
