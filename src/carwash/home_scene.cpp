// The car wash's home screen.
#include "carwash/home_scene.h"

#include "carwash/level_transition.h"
#include "carwash/menu_manager.h"
#include "carwash/sound_manager.h"
#include "platform/core/engine.h"

void HomeScene::declareOperations(sb::OperationBuilder<HomeScene>& ops) {
  ops.add("btnPlayClick", &HomeScene::btnPlayClick)
      .add("btnSettingsClicked", &HomeScene::btnSettingsClicked)
      .add("ClickSound", &HomeScene::ClickSound)
      .add("ExitGame", &HomeScene::ExitGame);
}

void HomeScene::start() { input().multiTouchEnabled = false; }

void HomeScene::btnPlayClick() {
  ClickSound();
  LevelTransition::SetBlockAll(engine(), true);
  startCoroutine(loadSelection());
  startCoroutine(unblockLater(2));
}

sb::Co HomeScene::loadSelection() {
  co_await sb::WaitForSeconds(playDelay);
  engine().scenes().loadScene("SelectCar");
}

sb::Co HomeScene::unblockLater(float seconds) {
  co_await sb::WaitForSeconds(seconds);
  LevelTransition::SetBlockAll(engine(), false);
}

void HomeScene::btnSettingsClicked() {
  ClickSound();
  if (menuManager && PopUpSettings) menuManager->ShowPopUpMenu(*PopUpSettings);
}

void HomeScene::ClickSound() {
  if (SoundManager::Instance) SoundManager::Instance->Play_ButtonClick();
}

// The back key on the home screen leaves the mini-game, as its Back button does: no screen is a dead end.
void HomeScene::ExitGame() {
  if (menuManager) menuManager->BtnBack();
}
