// StuntsSelection: every choice names its world and level so that the loader needs nothing else.
#include "othermodes/stunts_selection.h"

#include <fmt/format.h>

#include "platform/core/engine.h"
#include "platform/store/prefs.h"

// Turns a button press into persisted keys and opens the loading scene, where
// `ModesLoading::route` reads them. Both choices write "FreeMode" 0, because the loader tests that
// key first and a leftover 1 would open free drive instead.
void StuntsSelection::declareOperations(sb::OperationBuilder<StuntsSelection>& ops) {
  ops.add("PlayLevel", &StuntsSelection::PlayLevel)
      .add("PlayTutorial", &StuntsSelection::PlayTutorial)
      .add("Back", &StuntsSelection::Back);
}

void StuntsSelection::PlayLevel(int index) {
  // With `levels` at its default of 0 every index is refused; with 5, indices 0 to 4 pass.
  if (index < 0 || index >= levels) {
    log().warning(fmt::format("StuntsSelection: no stunt level {}", index + 1));
    return;
  }
  sb::Prefs& prefs = engine().prefs();
  prefs.setInt("World", 1);
  prefs.setInt("FreeMode", 0);
  prefs.setInt("P_Type", 1);
  prefs.setInt("P_Level", index);
  prefs.setInt("LevelType", 1);
  engine().scenes().loadScene("Loading");
}

void StuntsSelection::PlayTutorial() {
  sb::Prefs& prefs = engine().prefs();
  prefs.setInt("FreeMode", 0);
  // The loader tests for type 2 before it looks at "World", so that key needs no change here.
  prefs.setInt("P_Type", 2);
  prefs.setInt("P_Level", 0);
  prefs.setInt("LevelType", 0);
  engine().scenes().loadScene("Loading");
}

void StuntsSelection::Back() { engine().scenes().loadScene("MainMenu"); }
