// The drop-off stop: places the pedestrian at the drop point, then sends it on after a delay.
#include "driving/drop_passenger.h"

#include "driving/level_handler.h"
#include "driving/passenger.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"

void DropPassenger::declareOperations(sb::OperationBuilder<DropPassenger>& ops) {
  ops.add("DropPassengerDestination", &DropPassenger::DropPassengerDestination)
      .add("WalkAfterDelay", &DropPassenger::WalkAfterDelay);
}

void DropPassenger::start() { levelHandler = object().getComponentInParent<LevelHandler>(); }

Passenger* DropPassenger::passenger() {
  if (!passengerToDrop)
    for (Passenger* p : engine().findObjectsOfType<Passenger>(true))
      if (p->isSitting) {
        passengerToDrop = p;
        break;
      }
  return passengerToDrop.get();
}

void DropPassenger::DropPassengerDestination(sb::Object* dropPoint) {
  Passenger* p = passenger();
  if (!p || !dropPoint) {
    log().warning("DropPassenger: the stop " + object().name() + " has no passenger or no drop point");
    return;
  }
  if (p->anim) p->anim->setBool("sit", false);
  p->object().setParent(levelHandler ? &levelHandler->object() : nullptr, true);
  // Placed at the drop point in the world, whatever the route object's own pose.
  p->transform().setPositionAndRotation(dropPoint->transform().position(), dropPoint->transform().rotation());
  p->transform().setLocalScale(sb::Vector3::one());
  p->object().setActive(true);
  p->SetPhyx(true);
  invoke("WalkAfterDelay", seeOffDelay);
}

void DropPassenger::WalkAfterDelay() {
  if (passengerToDrop) passengerToDrop->WalkTowardsDestination(walkDestination.get());
}
