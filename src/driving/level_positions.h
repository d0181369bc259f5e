// The markers of one level template: where the bus starts, the drop point, the passenger and the stop.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/object.h"

class LevelPositions : public sb::Component {
  SB_COMPONENT(LevelPositions)
 public:
  /// Pose at which the bus starts the level.
  sb::Ref<sb::Object> gd_StartPosition;
  /// Pose of the drop point; the level controller moves its drop-point object there.
  sb::Ref<sb::Object> gd_dropPosition;
  /// Held by the template; nothing reads it.
  sb::Ref<sb::Object> gd_destination;
  /// The level's waiting passenger.
  sb::Ref<sb::Object> passenger;
  /// The pick-up stop: a box trigger, and a second one on its first child for levels marked full.
  sb::Ref<sb::Object> pickpoint;
};
