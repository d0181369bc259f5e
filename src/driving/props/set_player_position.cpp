// Snaps the parked bus onto the zone's pose when the level's parking bar is exactly full.
#include "driving/props/set_player_position.h"

#include "driving/game_controller.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/physics/collider.h"
#include "platform/ui/image.h"

void SetPlayerPosition::onTriggerStay(sb::Collider& other) {
  if (!other.object().compareTag("Player")) return;
  log().info("--------------------------Set position Rotation");
  GameController* gc = GameController::ins.get();
  sb::Image* bar = gc ? gc->parkingfill.get() : nullptr;
  // The comparison is exact: a bar at 0.99 does not snap the bus, and neither does a missing
  // controller or bar.
  if (!bar || static_cast<float>(bar->fillAmount) != 1.0f) return;
  log().info("--------------------------------May sida ho raha hun");
  startCoroutine(snap(sb::Ref<sb::Object>(other.object())));
}

// The handle is taken by value so the coroutine keeps its own copy across the wait, then resolves
// it again because the bus may be gone by then.
sb::Co SetPlayerPosition::snap(sb::Ref<sb::Object> bus) {
  co_await sb::WaitForSeconds(kSnapDelay);
  if (sb::Object* b = bus.get()) b->transform().setPositionAndRotation(transform().position(), transform().rotation());
}
