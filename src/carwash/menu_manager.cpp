// The car wash's pop-up manager.
#include "carwash/menu_manager.h"

#include "carwash/_2d_shop.h"
#include "carwash/_2d_tutorial.h"
#include "carwash/daily_rewards.h"
#include "carwash/escape_button_manager.h"
#include "carwash/level_transition.h"
#include "carwash/menu.h"
#include "carwash/rate.h"
#include "carwash/sound_manager.h"
#include "platform/core/engine.h"
#include "platform/store/prefs.h"
#include "services/fb_analytics.h"
#include "state/global_variables.h"

// Keeps track of the open pop-up in the static activeMenu, which the carousel and the help pointer
// read to hold back. Showing a pop-up records its name and, outside the Room scene, pushes a
// back-key action; closing it undoes both. Buttons and the back key reach these methods by the
// names registered here, so the strings must match those used elsewhere, such as
// "ClosePopUpMenuEsc" in ShowPopUpMenu(). The first visit to MainScene also runs a timed sequence
// that may open one pop-up.
void MenuManager::declareOperations(sb::OperationBuilder<MenuManager>& ops) {
  ops.add("ShowPopUpMenu", &MenuManager::ShowPopUpMenuNamed)
      .add("ClosePopUpMenu", &MenuManager::ClosePopUpMenuNamed)
      .add("ClosePopUpMenuEsc", &MenuManager::ClosePopUpMenuEsc)
      .add("BtnBack", &MenuManager::BtnBack)
      .add("LoadScene", &MenuManager::LoadScene)
      .add("LoadSceneAsync", &MenuManager::LoadSceneAsync);
}

MenuManager* MenuManager::onCanvas(sb::Engine& engine) {
  sb::Object* canvas = engine.find("Canvas");
  return canvas ? canvas->getComponent<MenuManager>() : nullptr;
}

// The callback captures nothing and reads only a static, so it stays valid after this manager is
// destroyed.
void MenuManager::awake() {
  // Before anything of this screen can push a back-key action.
  if (object().scene()) EscapeButtonManager::SceneLoaded(*object().scene());
  // The help pointer keeps its hints back while a pop-up covers the screen.
  _2DTutorial::isMenuOpen = [] { return !activeMenu.empty(); };
}

void MenuManager::start() {
  // The name is static, so one left from the previous screen would keep the carousel from
  // responding here.
  activeMenu.clear();
  for (auto& o : disabledObjects)
    if (o) o->setActive(false);
  if (object().scene() && object().scene()->name() == "MainScene" && bFirstLoadMainScene)
    startCoroutine(firstVisit());
  if (FbAnalytics::f_base) FbAnalytics::f_base->LogSceneStart("CarWash");
}

sb::Co MenuManager::firstVisit() {
  LevelTransition::SetBlockAll(engine(), true);
  co_await sb::WaitForSeconds(firstVisitDelay);
  sb::Prefs& prefs = engine().prefs();
  Rate::alreadyRated = prefs.getInt("alreadyRated");
  Rate::appStartedNumber = prefs.getInt("appStartedNumber");
  log().info("appStartedNumber " + std::to_string(Rate::appStartedNumber));
  // Asks for a rating from the sixth counted start on, unless already rated. The count is zeroed
  // and flushed before the pop-up shows, so closing the app at that moment does not bring the
  // question back at once. The daily reward is tested only when the rating is not shown, so the
  // two never open together here.
  if (Rate::alreadyRated == 0 && Rate::appStartedNumber >= 6 && ratePopUp) {
    Rate::appStartedNumber = 0;
    prefs.setInt("appStartedNumber", 0);
    prefs.flush();
    ShowPopUpMenu(*ratePopUp);
    if (auto* rate = ratePopUp->getComponent<Rate>()) rate->ShowRateMenu();
  } else if (dailyaReward && dailyaReward->TestDailyRewards()) {
    dailyaReward->ShowDailyReward();
  }
  bFirstLoadMainScene = false;
  // Holds the block a little longer, so that a pop-up opened above can settle before presses
  // count.
  co_await sb::WaitForSeconds(firstVisitUnblock);
  LevelTransition::SetBlockAll(engine(), false);
}

bool MenuManager::inRoom() const { return object().scene() && object().scene()->name() == "Room"; }

sb::Object* MenuManager::popUp(const std::string& name) const {
  if (name.empty()) return nullptr;
  if (sb::Object* o = object().findChild(name)) return o;
  // Second try: the direct children, compared by exact name.
  for (sb::Object* child : object().children())
    if (child->name() == name) return child;
  return nullptr;
}

void MenuManager::ShowPopUpMenu(sb::Object& menu) {
  activeMenu = menu.name();
  bPopUpVisible = true;
  log().info("===================ACTIVE MENU==================" + menu.name());
  if (SoundManager::Instance) SoundManager::Instance->Play_PopUpShow(0.05f);
  // The menu's name travels with the action and comes back as the argument of ClosePopUpMenuEsc().
  // ClosePopUpMenu() removes the action under the same Room test, so the two conditions must
  // change together.
  if (!inRoom()) EscapeButtonManager::AddEscapeButonFunction("ClosePopUpMenuEsc", menu.name());
  if (auto* m = menu.getComponent<Menu>())
    m->OpenMenu();
  else
    menu.setActive(true);
}

void MenuManager::ClosePopUpMenu(sb::Object& menu) {
  if (auto* m = menu.getComponent<Menu>())
    m->CloseMenu();
  else
    menu.setActive(false);
  log().info("===================ACTIVE MENU 2 NUMBER ==================" + activeMenu);
  // Closing a pop-up that is not the active one leaves the active name, and with it bPopUpVisible,
  // as they were.
  if (activeMenu == menu.name()) activeMenu.clear();
  bPopUpVisible = !activeMenu.empty();
  if (SoundManager::Instance) SoundManager::Instance->Play_PopUpHide(0.4f);
  if (!inRoom()) EscapeButtonManager::RemoveTop();
}

void MenuManager::ShowPopUpMenuNamed(std::string name) {
  if (sb::Object* o = popUp(name))
    ShowPopUpMenu(*o);
  else
    log().warning("MenuManager: no pop-up named \"" + name + "\"");
}

void MenuManager::ClosePopUpMenuNamed(std::string name) {
  if (sb::Object* o = popUp(name))
    ClosePopUpMenu(*o);
  else
    log().warning("MenuManager: no pop-up named \"" + name + "\"");
}

void MenuManager::ClosePopUpMenuEsc(std::string name) {
  sb::Object* o = popUp(name);
  if (!o) {
    // The action is spent either way, so the key never sticks on a pop-up that is gone.
    EscapeButtonManager::RemoveTop();
    return;
  }
  // Backing out of the daily reward still hands the reward over: nothing the player was given is lost.
  if (dailyaReward && dailyaReward->popUp.get() == o) {
    dailyaReward->Collect();
    return;
  }
  ClosePopUpMenu(*o);
}

// Leaves the mini-game for the first scene in the build list and removes its singletons. Each is
// destroyed from its root object, so whatever shares that tree goes too.
void MenuManager::BtnBack() {
  engine().scenes().loadScene(0);
  auto destroy = [this](sb::Object* o) {
    if (o) engine().destroy(o->root());
  };
  if (SoundManager::Instance) destroy(&SoundManager::Instance->object());
  if (_2DShop::Instance) destroy(&_2DShop::Instance->object());
  if (GlobalVariables::Instance) destroy(&GlobalVariables::Instance->object());
  if (LevelTransition::instance) destroy(&LevelTransition::instance->object());
  if (EscapeButtonManager::Instance) destroy(&EscapeButtonManager::Instance->object());
}

// Checks the name before a load and logs the reason for a refusal, so a wrong name on a button
// leaves the current scene running.
bool MenuManager::canLoad(const std::string& name) {
  if (name.empty()) {
    log().info("Can't load scene: Level name to set");
    return false;
  }
  // A negative index means that the scene is not in the build list.
  if (engine().scenes().buildIndexOf(name) < 0) {
    log().info("Can't load scene: no scene \"" + name + "\" in the build list");
    return false;
  }
  return true;
}

void MenuManager::LoadScene(std::string name) {
  if (canLoad(name)) engine().scenes().loadScene(name);
}

void MenuManager::LoadSceneAsync(std::string name) {
  if (canLoad(name)) engine().scenes().loadSceneAsync(name);
}
