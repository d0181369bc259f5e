// AIPlayerLink: keeps AIContoller::manager->player on the active bus.
#include "driving/ai_player_link.h"

#include "driving/ai_contoller.h"
#include "platform/core/object.h"

void AIPlayerLink::update() {
  AIContoller* m = AIContoller::manager.get();
  if (!m || !bus || m->player.get() == bus.get()) return;
  // A bus put away by the level controller stays assigned only until the one in play says so.
  if (!m->player || !m->player->activeInHierarchy()) m->player = bus;
}
