// DespawnWhenFar: the distance and visibility test against the manager's player, and the live counts.
#include "driving/despawn_when_far.h"

#include "driving/ai_contoller.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/render/renderer.h"

void DespawnWhenFar::update() {
  // Visibility is known only once a frame has been drawn: until then a body in full view reads as unseen.
  if (!looked_) {
    if (myBody) myBody->watchVisibility();
    looked_ = true;
    return;
  }
  AIContoller* ai = AIContoller::manager.get();
  if (!ai || !ai->player) return;
  if (sb::distance(transform().position(), ai->player->transform().position()) <= clearDistance) return;
  if (myBody && myBody->isVisible()) return;
  // A template without a root names none: the object itself goes, so the count still matches.
  sb::Object& root = myRoot ? *myRoot : object();
  if (root.destroyPending()) return;
  engine().destroy(root);
  if (human) ai->currentHumans -= 1;
  if (vehicle) ai->currentVehicles -= 1;
}
