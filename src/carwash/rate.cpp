// The car wash's rating request.
#include "carwash/rate.h"

#include "carwash/menu_manager.h"
#include "carwash/sound_manager.h"
#include "platform/core/engine.h"
#include "platform/store/prefs.h"

// Takes the player's answer to the rating pop-up, remembers it and closes the pop-up. A star click
// lights the stars up to the chosen one, opens the store page for four or more and closes after a
// short delay, while a refusal closes at once. Showing the menu again has to come before a second
// star click is accepted, because that is where the click latch is released.
void Rate::declareOperations(sb::OperationBuilder<Rate>& ops) {
  ops.add("RateClicked", &Rate::RateClicked)
      .add("NoThanks", &Rate::NoThanks)
      .add("ShowRateMenu", &Rate::ShowRateMenu);
}

void Rate::start() { url_ = rateUrlAndroid; }

void Rate::storeAnswer() {
  alreadyRated = 1;
  engine().prefs().setInt("alreadyRated", 1);
  engine().prefs().flush();
}

void Rate::RateClicked(int stars) {
  // The latch stays set through the closing delay, so a second tap can neither store the answer
  // again nor open the page twice.
  if (clicked_) return;
  clicked_ = true;
  storeAnswer();
  for (int i = 1; i <= stars && i <= 5; ++i)
    if (sb::Object* star = object().findChild("AnimationHolder/Body/ContentHolder/StarsHolder/StarBG" +
                                              std::to_string(i) + "/Star"))
      star->setActive(true);
  // Opened through the engine's opener, which hands on store and web links only.
  if (stars >= 4) engine().application().openUrl(url_.empty() ? rateUrlAndroid : url_);
  startCoroutine(closeLater());
}

sb::Co Rate::closeLater() {
  co_await sb::WaitForSeconds(closeDelay);
  close();
}

void Rate::NoThanks() {
  if (SoundManager::Instance) SoundManager::Instance->Play_ButtonClick();
  // A refusal is stored just like a rating, so both leave the alreadyRated flag at 1.
  storeAnswer();
  close();
}

// Without a menu manager on the canvas the pop-up is simply switched off.
void Rate::close() {
  if (MenuManager* menus = MenuManager::onCanvas(engine()))
    menus->ClosePopUpMenu(object());
  else
    object().setActive(false);
}

void Rate::ShowRateMenu() {
  clicked_ = false;
  for (int i = 1; i <= 5; ++i)
    if (sb::Object* star = object().findChild("AnimationHolder/Body/ContentHolder/StarsHolder/StarBG" +
                                              std::to_string(i) + "/Star"))
      star->setActive(false);
}
