// The pick-up stop's order to its pedestrian.
#include "driving/pickup_passenger.h"

#include "driving/passenger.h"
#include "platform/core/engine.h"

// Sends the stop's pedestrian walking to a ride point: start() finds a passenger unless one is
// already assigned, and PickPassenger, also callable by name, hands it the target or logs a
// warning.
void PickupPassenger::declareOperations(sb::OperationBuilder<PickupPassenger>& ops) {
  ops.add("PickPassenger", &PickupPassenger::PickPassenger);
}

void PickupPassenger::start() {
  if (!passengerToPick) passengerToPick = object().getComponentInChildren<Passenger>(true);
}

void PickupPassenger::PickPassenger(sb::Object* ridePoint) {
  if (!passengerToPick) {
    log().warning("PickupPassenger: the stop " + object().name() + " has no passenger to pick");
    return;
  }
  passengerToPick->WalkTowardsRide(ridePoint);
}
