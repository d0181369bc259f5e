// Plays the intro's walk and hands the bus over when the intro's animation ends.
#include "driving/props/cutscene.h"

#include "driving/game_controller.h"
#include "platform/anim/animator.h"
#include "platform/core/object.h"
#include "platform/vehicle/vehicle_operations.h"

void cutscene::declareOperations(sb::OperationBuilder<cutscene>& ops) {
  ops.add("startplay", &cutscene::startplay).add("oncomplete", &cutscene::oncomplete);
}

void cutscene::onTriggerEnter(sb::Collider& /*other*/) {}

void cutscene::startplay() {
  // The braces copy the four handles into a temporary list. An unset one is skipped, so the
  // remaining characters still walk.
  for (const sb::Ref<sb::Animator>& p : {p1, p2, p3, p4})
    if (sb::Animator* a = p.get()) a->play("walk");
}

void cutscene::oncomplete() {
  // Each lookup passes null on to the next, so a missing controller, bus or vehicle skips only the
  // engine start; the intro is hidden either way.
  GameController* gc = GameController::ins.get();
  sb::Object* bus = gc ? gc->currentBus() : nullptr;
  if (sb::VehicleController* vehicle = bus ? bus->getComponent<sb::VehicleController>() : nullptr)
    sb::EngineStart(*vehicle);
  object().setActive(false);
}
