// The stop walker's stroll to the bus and its hand-over of the controls.
#include "driving/passenger_move.h"

#include "driving/game_controller.h"
#include "driving/player_misc_controller.h"
#include "driving/vehicle_link.h"
#include "platform/anim/animator.h"
#include "platform/physics/collider.h"

namespace {
/// Seconds from touching the bus to vanishing into it.
constexpr float kBoardDelay = 0.5f;
}  // namespace

void Passenger_Move::start() {
  ins = this;
  walk = false;
}

void Passenger_Move::update() {
  const bool walking = walk;
  if (walking && dest)
    transform().setPosition(sb::moveTowards(transform().position(), dest->transform().position(),
                                            speed * time().deltaTime()));
  if (anim) anim->setBool("isWalk", walking);
}

void Passenger_Move::onTriggerEnter(sb::Collider& other) {
  if (!other.object().compareTag("Player")) {
    log().info("======================NOT=================WORKING===================");
    return;
  }
  walk = false;
  startCoroutine(boardBus());
}

sb::Co Passenger_Move::boardBus() {
  co_await sb::WaitForSeconds(kBoardDelay);
  object().setActive(false);
  // The veil of the stop goes with the hand-over, or it would darken the rest of the level.
  if (GameController::ins && GameController::ins->fadescreen) GameController::ins->fadescreen->setActive(false);
  if (PlayerMiscController::ins && PlayerMiscController::ins->controlCanvas)
    PlayerMiscController::ins->controlCanvas->setActive(true);
  vehicle_link::SetDriverInput(GameController::ins ? GameController::ins->currentBus() : nullptr, true);
}
