// tutorial: outside "Parking Scene" it stays only on the first level of the level controller.
#include "driving/tutorial.h"

#include "driving/game_controller.h"
#include "platform/core/engine.h"

void tutorial::declareOperations(sb::OperationBuilder<tutorial>& ops) { ops.add("tatorial", &tutorial::tatorial); }

void tutorial::start() {
  const sb::Scene* scene = engine().scenes().activeScene();
  const bool parking = scene && scene->name() == "Parking Scene";
  const GameController* gc = GameController::ins.get();
  if (!parking && gc && gc->levelIndex != 0) setEnabled(false);
}

void tutorial::tatorial() {
  if (sb::Object* off = offpnl.get()) engine().destroy(*off);
  setEnabled(false);
  if (sb::Object* on = onpnl.get()) on->setActive(true);
}
