// The second overlay steps aside while the first is up and comes back when it goes.
#include "driving/overlay_queue.h"

void OverlayQueue::update() {
  if (first && first->activeSelf()) {
    if (next && next->activeSelf()) {
      next->setActive(false);
      waiting_ = true;
    }
    return;
  }
  if (waiting_ && next) next->setActive(true);
  waiting_ = false;
}
