// Attaches its object to the drop-position marker of the level in play.
#include "driving/go_to_drop_pos.h"

#include "driving/game_controller.h"
#include "driving/level_positions.h"

void GoToDropPos::start() {
  object().setActive(true);
  LevelPositions* markers = GameController::ins ? GameController::ins->levelPositions() : nullptr;
  if (!markers || !markers->gd_dropPosition) {
    log().warning("GoToDropPos: no drop-position marker for " + object().name());
    return;
  }
  object().setParent(markers->gd_dropPosition.get(), true);
}
