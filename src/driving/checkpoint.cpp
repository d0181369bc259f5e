// A checkpoint's colours, its collider, and the countdown that hides it after it is reached.
#include "driving/checkpoint.h"

#include "driving/game_controller.h"
#include "driving/level_handler.h"
#include "driving/level_positions.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"

namespace {
/// Seconds a reached checkpoint stays shown.
constexpr float kHideDelay = 1;
}  // namespace

void Checkpoint::declareOperations(sb::OperationBuilder<Checkpoint>& ops) {
  ops.add("ActiveCheckpoint", &Checkpoint::ActiveCheckpoint).add("DeactiveCheckpoint", &Checkpoint::DeactiveCheckpoint);
}

void Checkpoint::awake() {
  // The first checkpoint to wake takes the shared reference; later ones leave it alone while it is
  // still set.
  if (!ins) ins = this;
}

void Checkpoint::start() {
  if (GameController::ins)
    if (LevelPositions* markers = GameController::ins->levelPositions()) Destination = markers->gd_StartPosition;
  levelHandler = object().getComponentInParent<LevelHandler>();
  if (!mats.empty() && mats.front().ps) mats.front().ps->play();
}

void Checkpoint::update() {
  if (!deactiveMe) return;
  // Runs only once Triggered has set deactiveMe: from 1, with frames of 0.25 s, the fourth frame
  // reaches 0 and hides the object.
  tempTime -= time().deltaTime();
  if (tempTime <= 0) {
    deactiveMe = false;
    object().setActive(false);
    // Refilled for another visit from the constant, so a different tempTime set beforehand, say 3,
    // lasts for the first countdown only.
    tempTime = kHideDelay;
  }
}

void Checkpoint::ActiveCheckpoint() { colourAndCollider(true); }
void Checkpoint::DeactiveCheckpoint() { colourAndCollider(false); }

void Checkpoint::colourAndCollider(bool active) {
  for (const Mat& m : mats)
    if (m.ps) m.ps->startColor = active ? m.actv : m.deActv;
  if (auto* collider = object().getComponentInChildren<sb::Collider>(true)) collider->setEnabled(active);
}

void Checkpoint::Triggered(sb::Component* /*controller*/) {
  // Switched off at once, because the ring stays shown during the countdown and could otherwise be
  // triggered again; ActiveCheckpoint switches a collider back on.
  if (auto* collider = object().getComponent<sb::Collider>()) collider->setEnabled(false);
  if (PickPoint && DropPoint) DropPoint->setActive(true);
  deactiveMe = true;
}
