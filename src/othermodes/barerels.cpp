// Barerels: the bonus goes to GamePlay's total of this run, not to the persisted key.
#include "othermodes/barerels.h"

#include "othermodes/game_play.h"
#include "platform/physics/collider.h"

void Barerels::onTriggerEnter(sb::Collider& other) {
  if (!other.object().compareTag("Finish")) return;
  if (GamePlay* gp = GamePlay::instance.get()) gp->TotalScore += kFinishBonus;
}
