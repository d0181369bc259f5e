// What the driving world does to the bus through its trigger zones and obstacles.
#include "driving/player_misc_controller.h"

#include "driving/checkpoint.h"
#include "driving/game_controller.h"
#include "driving/level_positions.h"
#include "driving/passenger_move.h"
#include "driving/vehicle_link.h"
#include "platform/audio/audio_source.h"
#include "platform/minimap/minimap_route.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/image.h"

namespace {
/// Seconds of play a timer pickup adds.
constexpr float kTimerBonus = 15;
/// Coins a pedestrian hit takes off the level's reward.
constexpr int kHumanPenalty = 20;
/// Share of the happiness bar an obstacle hit costs.
constexpr float kHurdleCost = 0.15f;
/// Seconds from driving into water to the failure.
constexpr float kDrownDelay = 0.5f;
/// Seconds from the finish to the completion.
constexpr float kFinishDelay = 0.4f;
/// Seconds from reaching a stop to placing the bus on it.
constexpr float kSettleBeforePlacing = 0.2f;
/// Seconds from placing the bus to sending the stop walker.
constexpr float kSettleBeforeWalker = 0.3f;
/// Parking bar filled per second while staying in a parking zone.
constexpr float kParkingFillPerSecond = 0.2f;

// Looked up afresh at each use and null when no level controller exists, so callers test the
// result.
GameController* controller() { return GameController::ins.get(); }
}  // namespace

void PlayerMiscController::declareOperations(sb::OperationBuilder<PlayerMiscController>& ops) {
  ops.add("LevelCompleteee", &PlayerMiscController::LevelCompleteee)
      .add("aftercarwash", &PlayerMiscController::aftercarwash)
      .add("Move", &PlayerMiscController::Move);
}

// Passenger_Move reaches the control canvas through ins when it hands the controls back.
void PlayerMiscController::start() { ins = this; }

void PlayerMiscController::update() {
  GameController* gc = controller();
  // At 0.2 per second an empty bar is full after 5 seconds; onTriggerExit ends the filling and
  // empties the bar.
  if (isstay && gc && gc->parkingfill) gc->parkingfill->fillAmount += kParkingFillPerSecond * time().deltaTime();
}

void PlayerMiscController::onTriggerEnter(sb::Collider& other) {
  GameController* gc = controller();
  sb::Object& zone = other.object();
  // The branches below, and stopAt, use gc without testing it again, so this return must stay
  // ahead of them.
  if (!gc) {
    log().error("PlayerMiscController: no level controller for the zone " + zone.name());
    return;
  }
  if (zone.compareTag("water")) {
    log().info("this is water");
    startCoroutine(LevelFail(kDrownDelay));
  } else if (zone.compareTag("Timer")) {
    gc->m_GameTime += kTimerBonus;
    if (gc->pickup) gc->pickup->play();
    zone.setActive(false);
  } else if (zone.compareTag("petrol")) {
    if (gc->pickup) gc->pickup->play();
    if (gc->petrollbar) gc->petrollbar->fillAmount = 1;
    zone.setActive(false);  // a collected can stays gone for the rest of the level
  } else if (zone.compareTag("Human")) {
    // The penalty goes into two tallies: the level's own reward, if there is a current level, and
    // the running total in levelscoreminus.
    if (GameController::GameData* level = gc->currentLevel()) level->levelcomletescore -= kHumanPenalty;
    gc->levelscoreminus += kHumanPenalty;
  } else if (zone.compareTag("Checkpoint")) {
    stopAt(zone);
  } else if (zone.compareTag("Finish")) {
    // The engine stops at once, while the completion follows 0.4 s later through the name
    // registered in declareOperations.
    vehicle_link::EngineStop(&object());
    invoke("LevelCompleteee", kFinishDelay);
  }
}

// Begins the halt at a stop: takes the controls away, shows the veil and starts Freez, which
// places the bus and sends the walker. The controls come back in Passenger_Move::boardBus, once
// the walker has touched the bus. Needs a level controller, which onTriggerEnter has checked.
void PlayerMiscController::stopAt(sb::Object& stop) {
  GameController* gc = controller();
  auto* checkpoint = stop.getComponent<Checkpoint>();
  stop.setActive(false);
  if (LevelPositions* markers = gc->levelPositions()) tempPassenger = markers->passenger;
  if (gc->fadescreen) gc->fadescreen->setActive(true);
  // Freez reads the stop's pose after a wait, so it gets a handle it can test rather than a plain
  // reference.
  startCoroutine(Freez(&stop));
  vehicle_link::UseChaseView(gc->cameraRig.get());
  if (gc->minimap && checkpoint) gc->minimap->setDestination(checkpoint->nextdestination);
  vehicle_link::SetDriverInput(&object(), false);
  if (gc->droppoint) gc->droppoint->setActive(true);
  if (controlCanvas) controlCanvas->setActive(false);
  // The checkpoint handles its own part first, then the next destination is switched on so that
  // the route can continue.
  if (checkpoint) {
    checkpoint->Triggered(this);
    if (checkpoint->nextdestination) checkpoint->nextdestination->setActive(true);
  } else {
    log().warning("PlayerMiscController: the stop " + stop.name() + " has no checkpoint");
  }
  stop.setActive(false);
  // Stays set until PassengerControl::Pick_Drop_Completed clears it on the bus.
  pickDropInAction = true;
}

// Leaving a checkpoint or finish zone cancels the parking progress; the flag is cleared even when
// there is no controller to update the bar.
void PlayerMiscController::onTriggerExit(sb::Collider& other) {
  if (!other.object().compareTag("Checkpoint") && !other.object().compareTag("Finish")) return;
  isstay = false;
  GameController* gc = controller();
  if (!gc) return;
  if (gc->parkingbaaar) gc->parkingbaaar->setActive(false);
  if (gc->parkingfill) gc->parkingfill->fillAmount = 0;
}

void PlayerMiscController::onCollisionEnter(const sb::Collision& collision) {
  GameController* gc = controller();
  if (!gc || !collision.object || !collision.object->compareTag("Hurdle") || !gc->customerhappybar) return;
  // Each hit costs 0.15, so a full bar of 1 is at about 0.1 after six hits and the seventh fails
  // the level.
  gc->customerhappybar->fillAmount -= kHurdleCost;
  if (gc->customerhappybar->fillAmount <= 0) gc->failLevel(GameController::FailReason::Unhappy);
}

void PlayerMiscController::LevelCompleteee() {
  if (GameController* gc = controller()) gc->levelcomplete();
}

void PlayerMiscController::aftercarwash() {
  GameController* gc = controller();
  // Without a level controller the input goes back to this bus itself.
  vehicle_link::SetDriverInput(gc ? gc->currentBus() : &object(), true);
  if (gc && gc->carwash) gc->carwash->setActive(false);
}

// Sends the walker to the bus's first child and lifts the constraints set in Freez. They are
// lifted even when there is no walker.
void PlayerMiscController::Move() {
  if (Passenger_Move* walker = Passenger_Move::ins.get()) {
    walker->walk = true;
    walker->dest = object().child(0);
  } else {
    log().warning("PlayerMiscController: no stop walker to send to the bus");
  }
  if (auto* body = getComponent<sb::Rigidbody>()) body->setConstraints(sb::RigidbodyConstraints::None);
}

// Runs in two waits: after 0.2 s the bus is set on the stop's pose and frozen, and 0.3 s later
// Move releases it, half a second after the stop was reached. If the stop has been destroyed by
// then, the bus is frozen where it stands.
sb::Co PlayerMiscController::Freez(sb::Ref<sb::Object> stop) {
  co_await sb::WaitForSeconds(kSettleBeforePlacing);
  if (stop) transform().setPositionAndRotation(stop->transform().position(), stop->transform().rotation());
  if (auto* body = getComponent<sb::Rigidbody>()) body->setConstraints(sb::RigidbodyConstraints::FreezeAll);
  co_await sb::WaitForSeconds(kSettleBeforeWalker);
  Move();
}

sb::Co PlayerMiscController::LevelFail(float delay) {
  co_await sb::WaitForSeconds(delay);
  // The controller is looked up after the wait, since it may have gone during the delay.
  if (GameController* gc = controller()) {
    gc->islevelcompleted = false;
    gc->failLevel(GameController::FailReason::Water);
  }
}
