// Reads the selected bus when the level loads and enables only that one when it starts.
#include "garage/player_selection.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/store/prefs.h"

void PlayerSelection::awake() { playerIndex = engine().prefs().getInt("@currentBus", 0); }

void PlayerSelection::start() {
  if (playerIndex < 0 || playerIndex >= static_cast<int>(players.size())) {
    // A choice from a garage with more buses than this level: the first bus drives.
    log().warning("The level has no bus " + std::to_string(playerIndex) + "; bus 0 used");
    playerIndex = 0;
  }
  for (std::size_t i = 0; i < players.size(); ++i)
    if (sb::Object* p = players[i].get()) p->setActive(static_cast<int>(i) == playerIndex);
}
