// The start-up scene to the main menu through the player's own presses.
#include "support/main_menu_road.h"

#include "app/game_setup.h"
#include "platform/core/engine.h"
#include "platform/harness/play_harness.h"
#include "platform/store/prefs.h"

namespace sb::test {

::testing::AssertionResult startToMainMenu(sb::Engine& engine, sb::PlayHarness& play) {
  app::startGame(engine);
  if (!play.waitForScene("Start", 5)) return ::testing::AssertionFailure() << "no \"Start\" scene";
  // A nonzero stored flag short-circuits the press, so a start without the button is no failure
  // here.
  if (engine.prefs().getInt("isAccept") == 0 && !play.press("StartCanvas/Consent"))
    return ::testing::AssertionFailure() << "the consent button did not press";
  if (!play.waitForScene("MainMenu", 10)) return ::testing::AssertionFailure() << "no \"MainMenu\" after consent";
  // A tutorial that is not up is passed over without an error; the failure is kept for one that is
  // shown and whose button does not press.
  if (play.shown("MainMenuCanvas/Tutorial") && !play.press("MainMenuCanvas/Tutorial/Ok"))
    return ::testing::AssertionFailure() << "the menu's tutorial did not close";
  return ::testing::AssertionSuccess();
}

}  // namespace sb::test
