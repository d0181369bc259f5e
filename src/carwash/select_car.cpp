// The car wash's car selection.
#include "carwash/select_car.h"

#include "carwash/_2d_game_data.h"
#include "carwash/_2d_shop.h"
#include "carwash/_2d_tutorial.h"
#include "carwash/escape_button_manager.h"
#include "carwash/level_transition.h"
#include "carwash/menu_manager.h"
#include "carwash/sound_manager.h"
#include "platform/core/engine.h"
#include "platform/ui/text.h"

// Runs the selection screen: it shows the star total, congratulates the player on stars just won
// and answers the back and settings buttons. The stars won are already part of the stored total,
// so the screen first shows the total without them and a coroutine then counts them in. The timed
// steps run as coroutines beside the buttons, and the menu manager found at the start is optional
// throughout.
void SelectCar::declareOperations(sb::OperationBuilder<SelectCar>& ops) {
  ops.add("btnBackClick", &SelectCar::btnBackClick).add("btnSettingsClicked", &SelectCar::btnSettingsClicked);
}

void SelectCar::start() {
  if (MenuManager* m = MenuManager::onCanvas(engine())) menuManager_ = sb::Ref<MenuManager>(*m);
  _2DTutorial::bPause = false;
  // The block set here is lifted a second later by the coroutine, so the two calls belong
  // together.
  LevelTransition::SetBlockAll(engine(), true);
  startCoroutine(unblockLater(1));
  // Escape backs out to the home screen, as the Back button does.
  EscapeButtonManager::AddEscapeButonFunction("btnBackClick");
  const int won = _2DGameData::CollectedStars;
  if (won <= 0) {
    showTotal(_2DGameData::TotalStars);
    return;
  }
  // With a total of 20 and 3 just won the labels start at 17, and the count-up later adds the 3.
  showTotal(_2DGameData::TotalStars - won);
  startCoroutine(congratulate(won));
}

void SelectCar::showTotal(int total) {
  for (auto& label : txtDispalyStars)
    if (label) label->text = std::to_string(total);
}

sb::Co SelectCar::congratulate(int won) {
  co_await sb::WaitForSeconds(congratsDelay);
  if (txtCollectedStars) txtCollectedStars->text = "YOU HAVE WON\n" + std::to_string(won) + " STARS!";
  if (menuManager_ && PopUpCongrats) menuManager_->ShowPopUpMenu(*PopUpCongrats);
  co_await sb::WaitForSeconds(countUpDelay);
  if (_2DShop::Instance) {
    // The shop counts up in whatever fields it holds, so its list is emptied first and then given
    // this screen's first label.
    _2DShop::Instance->txtFields.clear();
    if (!txtDispalyStars.empty()) _2DShop::Instance->txtFields.push_back(txtDispalyStars.front());
    _2DShop::Instance->AnimiranjeDodavanjaVrednosti(_2DGameData::TotalStars - won, won, "");
  } else {
    // Without a shop there is no count-up, and the full total is written at once.
    showTotal(_2DGameData::TotalStars);
  }
  // Cleared only after both waits, as the count-up still reads the total minus the stars won.
  // Until this line runs, a new start() would congratulate again.
  _2DGameData::CollectedStars = 0;
}

sb::Co SelectCar::unblockLater(float seconds) {
  co_await sb::WaitForSeconds(seconds);
  LevelTransition::SetBlockAll(engine(), false);
}

void SelectCar::btnBackClick() {
  if (SoundManager::Instance) SoundManager::Instance->Play_ButtonClick();
  if (menuManager_)
    menuManager_->LoadScene("MainScene");
  else
    engine().scenes().loadScene("MainScene");
  LevelTransition::SetBlockAll(engine(), true);
  startCoroutine(unblockLater(2));
  _2DGameData::IncrementHomeButtonClickedCount(log());
}

void SelectCar::btnSettingsClicked() {
  if (SoundManager::Instance) SoundManager::Instance->Play_ButtonClick();
  if (menuManager_ && PopUpSettings) menuManager_->ShowPopUpMenu(*PopUpSettings);
}
