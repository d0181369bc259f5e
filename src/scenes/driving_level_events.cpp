// Scene events of a driving level.
#include "scenes/driving_level_events.h"

#include "driving/checkpoint.h"
#include "driving/game_controller.h"
#include "driving/level_handler.h"
#include "driving/passenger_control.h"
#include "driving/player_misc_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace game {

// Each frame, update() polls the active flags of the pickup and drop objects and turns their
// switching off into one boarding and one alighting order, latched so neither repeats. Alighting
// waits for boarding. RouteGate instead works from trigger contacts and moves the route on only at
// its current target.
void DrivingLevelEvents::start() {
  GameController* gc = GameController::ins.get();
  if (!gc || !gc->droppoint) return;
  if (auto* stop = gc->droppoint->getComponent<Checkpoint>()) stop->nextdestination = finish;
}

void DrivingLevelEvents::update() {
  GameController* gc = GameController::ins.get();
  if (!gc) return;
  // Serving the inner trigger of a full level serves the whole stop.
  if (pickpoint && pickpoint->activeSelf())
    if (sb::Object* inner = pickpoint->child(0); inner && !inner->activeSelf()) pickpoint->setActive(false);
  if (!boarded_ && pickpoint && !pickpoint->activeSelf()) {
    // The first frame that finds the stop off only starts the count at 0. At 0.25 s a frame the
    // count runs 0, 0.25, 0.5, 0.75, so a 0.6 s delay ends on the fourth.
    sinceServed_ = sinceServed_ < 0 ? 0 : sinceServed_ + time().deltaTime();
    if (sinceServed_ >= boardingDelay) {
      boarded_ = true;
      if (passenger) passenger->SitInCar(gc->currentBus());
    }
  }
  sb::Object* drop = gc->droppoint.get();
  if (!drop) return;
  // The drop point starts inactive, so being off means served only after it has been seen on.
  if (drop->activeSelf()) dropShown_ = true;
  if (boarded_ && dropShown_ && !alighted_ && !drop->activeSelf()) {
    alighted_ = true;
    if (passenger) passenger->ExitFromCar(destination.get());
  }
}

void RouteGate::onTriggerEnter(sb::Collider& other) {
  sb::Rigidbody* body = other.attachedRigidbody();
  if (!body || !body->getComponent<PlayerMiscController>()) return;
  auto* checkpoint = getComponent<Checkpoint>();
  LevelHandler* route = checkpoint ? checkpoint->levelHandler.get() : nullptr;
  if (!route || !(route->target == &object())) return;
  checkpoint->Triggered(body->getComponent<PlayerMiscController>());
  // The arrow and the minimap follow through the RouteGuide, which sees the route move on.
  route->ProcessNextCheckpoint();
}

}  // namespace game
