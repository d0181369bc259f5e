// A stop that sends its pedestrian passenger walking to a ride point.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/object.h"

class Passenger;

class PickupPassenger : public sb::Component {
  SB_COMPONENT(PickupPassenger)
  SB_OPERATIONS(PickupPassenger)
 public:
  enum class PickSide { Left = 0, Right = 1 };

  /// The pedestrian this stop serves; when not set, the first one on the stop's object or below it.
  sb::Ref<Passenger> passengerToPick;
  PickSide pickSide = PickSide::Left;

  static void declareOperations(sb::OperationBuilder<PickupPassenger>& ops);

  void start() override;
  void PickPassenger(sb::Object* ridePoint);
};
