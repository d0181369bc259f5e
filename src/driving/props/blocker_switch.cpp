// Swaps the two blockers when the bus enters the trigger, only when both are set.
#include "driving/props/blocker_switch.h"

#include "platform/core/object.h"
#include "platform/physics/collider.h"

void BlockerSwitch::onTriggerEnter(sb::Collider& other) {
  if (!other.object().compareTag("Player")) return;
  sb::Object* going = goingBlock.get();
  sb::Object* coming = comingBlocks.get();
  if (!going || !coming) return;
  going->setActive(false);
  coming->setActive(true);
}
