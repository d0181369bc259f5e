// Trolly: counts down once per physics step while a fan touches it; leaving the fan starts it afresh.
#include "othermodes/trolly.h"

#include "othermodes/game_play.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"

namespace {
/// Seconds a trolley may stay on a fan.
constexpr float kFanSeconds = 4;
}  // namespace

void Trolly::onTriggerStay(sb::Collider& other) {
  if (!other.object().compareTag("Fan") || failed_) return;
  time -= Component::time().fixedDeltaTime();
  if (time > 0) return;
  failed_ = true;
  if (GamePlay* gp = GamePlay::instance.get()) gp->LevelFaid();
}

void Trolly::onTriggerExit(sb::Collider& other) {
  if (other.object().compareTag("Fan")) time = kFanSeconds;
}
