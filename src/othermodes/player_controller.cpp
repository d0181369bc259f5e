// PlayerController: each contact is tested in the level's order, and a tag matches at most one test.
#include "othermodes/player_controller.h"

#include <string>

#include "othermodes/game_play.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_types.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_operations.h"

namespace {
/// Points a score pickup is worth.
constexpr int kScorePickup = 10;

// A source that is not set means no sound, not an error.
void play(const sb::Ref<sb::AudioSource>& source) {
  if (sb::AudioSource* s = source.get()) s->play();
}
}  // namespace

void PlayerController::onCollisionEnter(const sb::Collision& collision) {
  GamePlay* gp = GamePlay::instance.get();
  sb::Object* other = collision.object.get();
  // GamePlay::instance can be empty, so both handlers give up without it; here every tag but one
  // is ignored.
  if (!gp || !other || !other->compareTag("hurdles")) return;
  if (sb::Object* panel = gp->LevelFailPanel.get()) panel->setActive(true);
  // Scaled time stops at once, and nothing in this class starts it again.
  time().setTimeScale(0);
}

void PlayerController::onTriggerEnter(sb::Collider& collider) {
  GamePlay* gp = GamePlay::instance.get();
  if (!gp) return;
  sb::Object& other = collider.object();
  if (other.compareTag("Finish")) {
    // The finish counts only while the level is undecided, so reaching it after a win or a failure
    // does nothing.
    if (!gp->IsLevelCompleted && !gp->IsLevelFailed) gp->ReachFinish();
  } else if (other.compareTag("Score")) {
    gp->LevelScore += kScorePickup;
    play(gp->coinSound);
    if (sb::Text* t = gp->ScoreText.get()) t->text = std::to_string(gp->LevelScore);
    // Destroying the pickup keeps it from being counted again on a later contact.
    engine().destroy(other);
  } else if (other.compareTag("Fuel")) {
    play(gp->coinSound);
    if (auto* v = getComponent<sb::VehicleController>()) sb::EngineStart(*v);
    gp->AddFuel();
    engine().destroy(other);
  } else if (other.compareTag("SpeedUp")) {
    // Unlike the pickups above, the booster stays in place and works again on each new entry.
    play(gp->boosterSound);
    gp->IncreaseSpeed();
  } else if (other.compareTag("Ground")) {
    gp->TouchGround();
  } else if (other.compareTag("CheckPoint")) {
    gp->ReachCheckPoint(other);
  }
}
