// The car wash's splash screen.
#include "carwash/splash.h"

#include "carwash/escape_button_manager.h"
#include "carwash/menu_manager.h"
#include "platform/core/engine.h"
#include "platform/store/prefs.h"
#include "platform/ui/image.h"

// Counts this start in the preferences, fills the progress bar by timed steps and then loads the
// home scene. The bar is paced by the clock alone and does not measure any loading. Going back
// stops the filling first and then hands over to the menu manager.
void Splash::declareOperations(sb::OperationBuilder<Splash>& ops) {
  ops.add("btnBackClick", &Splash::btnBackClick);
}

void Splash::start() {
  EscapeButtonManager::AddEscapeButonFunction("btnBackClick");
  sceneToLoad_ = "MainScene";
  if (sb::Object* o = engine().find("ProgressBar")) bar_ = o->getComponent<sb::Image>();
  sb::Prefs& prefs = engine().prefs();
  // The first start stores 1, and each later one adds 1 to the stored number.
  appStartedNumber = prefs.hasKey("appStartedNumber") ? prefs.getInt("appStartedNumber") + 1 : 1;
  prefs.setInt("appStartedNumber", appStartedNumber);
  startCoroutine(fill());
}

sb::Co Splash::fill() {
  log().info("offerwallInitialized");
  // With the default step and wait of 0.05 this is about twenty rounds, roughly one second. The
  // scene loads even if no bar was found.
  while (progress < 1) {
    progress += progressStep;
    if (bar_) bar_->fillAmount = progress;
    co_await sb::WaitForSeconds(stepSeconds);
  }
  engine().scenes().loadScene(sceneToLoad_);
}

void Splash::btnBackClick() {
  // Without this the coroutine would go on and load "MainScene" after the player had chosen to
  // leave.
  stopAllCoroutines();
  if (MenuManager* menus = MenuManager::onCanvas(engine())) menus->BtnBack();
}

void IntroLoading::declareOperations(sb::OperationBuilder<IntroLoading>& ops) {
  ops.add("LoadSpashScreen", &IntroLoading::LoadSpashScreen);
}

void IntroLoading::LoadSpashScreen() { engine().scenes().loadScene("Splash"); }
