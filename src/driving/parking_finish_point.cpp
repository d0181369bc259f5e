// ParkingFinishPoint: only the player's bus counts; every entry reports again.
#include "driving/parking_finish_point.h"

#include "driving/parking_game_manager.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

void ParkingFinishPoint::onTriggerEnter(sb::Collider& other) {
  // The bus's colliders hang on children; its tag sits on the body that carries them.
  sb::Object* who = &other.object();
  if (sb::Rigidbody* body = other.attachedRigidbody()) who = &body->object();
  if (!who->compareTag("Player") && !other.object().compareTag("Player")) return;
  if (ParkingGameManager* manager = ParkingGameManager::instance.get()) manager->levelcomplete();
}
