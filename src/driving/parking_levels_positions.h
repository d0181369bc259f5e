// The markers on the root of a parking level: where the bus starts, and the end pose nothing reads.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/object.h"

class ParkingLevelsPositions : public sb::Component {
  SB_COMPONENT(ParkingLevelsPositions)
 public:
  sb::Ref<sb::Object> startPos;
  sb::Ref<sb::Object> endPos;
};
