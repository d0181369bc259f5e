// A stop that sets a seated pedestrian down at a drop point and sees it off towards its destination.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/object.h"

class Passenger;
class LevelHandler;

class DropPassenger : public sb::Component {
  SB_COMPONENT(DropPassenger)
  SB_OPERATIONS(DropPassenger)
 public:
  enum class DropSide { Left = 0, Right = 1 };

  /// The pedestrian this stop sets down; when not set, the one seated in a vehicle at the time of the drop.
  sb::Ref<Passenger> passengerToDrop;
  sb::Ref<sb::Object> walkDestination;
  /// Seconds between setting the pedestrian down and its walking off.
  float seeOffDelay = 1;
  DropSide dropSide = DropSide::Left;
  sb::Ref<LevelHandler> levelHandler;

  static void declareOperations(sb::OperationBuilder<DropPassenger>& ops);

  void start() override;
  void DropPassengerDestination(sb::Object* dropPoint);
  void WalkAfterDelay();

 private:
  Passenger* passenger();
};
