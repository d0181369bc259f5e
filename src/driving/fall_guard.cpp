// A bus below the floor height fails the level once, with the reason on the fail panel.
#include "driving/fall_guard.h"

#include "driving/game_controller.h"
#include "platform/core/object.h"

void FallGuard::update() {
  GameController* gc = GameController::ins.get();
  if (!gc) return;
  sb::Object* bus = gc->currentBus();
  if (!bus || !bus->activeInHierarchy() || bus->transform().position().y >= floorHeight) return;
  if (!gc->m_IsLevelFailed && !gc->islevelcompleted) log().info("FallGuard: the bus fell off the map");
  gc->failLevel(GameController::FailReason::FellOff);
}
