// The level screen's balances (shown once, when it opens) and its navigation.
#include "screens/level_selection_manager.h"

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/store/prefs.h"
#include "platform/ui/text.h"
#include "state/global_value.h"

// Fills in the level screen's texts and music volume once at start, then just waits for the named
// operation that opens a scene. Balances that change later are not shown until the screen starts
// again.
void LevelSelectionManager::declareOperations(sb::OperationBuilder<LevelSelectionManager>& ops) {
  ops.add("SceneLoader", &LevelSelectionManager::SceneLoader);
}

void LevelSelectionManager::start() {
  const sb::Prefs& prefs = engine().prefs();
  // Uses the same key and 0.5 fallback as the main menu, so the music keeps its level between the
  // two screens.
  if (sb::AudioSource* source = music.get()) source->setVolume(prefs.getFloat("GlobleSound", 0.5f));
  if (sb::Text* t = coinsTxt.get()) t->text = std::to_string(GlobalValue::CurrentCoinAmount(prefs));
  if (sb::Text* t = cashTxt.get()) t->text = std::to_string(GlobalValue::CurrentCashAmount(prefs));
}

void LevelSelectionManager::SceneLoader(std::string sceneName) { engine().scenes().loadScene(sceneName); }
