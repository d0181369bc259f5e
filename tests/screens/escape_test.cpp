// Escape (and the pad's B, which arrives as Escape) as a player meets it: it closes the topmost panel,
// then backs out of the screen; no screen is a dead end.
#include <gtest/gtest.h>

#include "screens/screen_game.h"

namespace {

using screens_test::GameRun;

// These tests open scenes through GameRun, press Escape for one frame or click buttons by path,
// and check which scene or panel is left. The two table-driven tests give every scene a new game
// on its own temporary folder, so no stored setting or opened scene carries over to the next case.
// The last two stay in MainMenu, where the order of presses matters: each step starts from the
// panels the previous one left open or closed.
TEST(Escape, BacksOutOfEachScreenToTheOneBefore) {
  struct Case {
    const char* scene;
    const char* after;
  };
  // For the placeholder scenes, the expected scene is the second argument given to
  // placeholderScene in screenBuildList, so the two tables must change together. Parking Scene,
  // for example, goes back to LevelSelection, while Splash goes back to ModeSelection.
  for (Case c : {Case{"ModeSelection", "Shop"}, Case{"LevelSelection", "ModeSelection"},
                 Case{"Parking Scene", "LevelSelection"}, Case{"Customization", "Shop"},
                 Case{"Splash", "ModeSelection"}, Case{"MainScene", "ModeSelection"},
                 Case{"SelectCar", "ModeSelection"}, Case{"Gameplay", "ModeSelection"}}) {
    SCOPED_TRACE(c.scene);
    sb::test::TempFolder folder;
    GameRun game(folder.path());
    game.open(c.scene);
    game.escape();
    EXPECT_TRUE(game.play.waitForScene(c.after, 0.1));
  }
}

TEST(Escape, PlaceholderScreensSayComingSoonAndOfferBack) {
  for (const char* scene : {"Parking Scene", "Customization", "Splash", "MainScene", "SelectCar", "Gameplay"}) {
    SCOPED_TRACE(scene);
    sb::test::TempFolder folder;
    GameRun game(folder.path());
    game.open(scene);
    EXPECT_EQ(game.play.text("Placeholder/Text"), "Coming soon");
    EXPECT_TRUE(game.play.press("Placeholder/Back"));
    // Proves only that Back leaves the scene; where Escape leads from these same scenes is checked
    // in the test above.
    EXPECT_NE(game.scene(), scene);
  }
}

TEST(Escape, OnTheMainMenuClosesEachPanelFirstAndAsksBeforeLeaving) {
  // A new folder has no FirsttimeMenu value, so the tutorial is already open and is the first
  // thing Escape has to close.
  sb::test::TempFolder folder;
  GameRun game(folder.path());
  game.open("MainMenu");
  ASSERT_TRUE(game.play.shown("MainMenuCanvas/Tutorial"));
  game.escape();
  EXPECT_FALSE(game.play.shown("MainMenuCanvas/Tutorial"));
  EXPECT_FALSE(game.play.shown("MainMenuCanvas/ExitPanel")) << "one press closes one thing";

  ASSERT_TRUE(game.play.press("MainMenuCanvas/MenuPanel/Settings"));
  game.escape();
  EXPECT_FALSE(game.play.shown("MainMenuCanvas/SettingPanel"));
  EXPECT_FALSE(game.play.shown("MainMenuCanvas/ExitPanel"));

  game.escape();
  EXPECT_TRUE(game.play.shown("MainMenuCanvas/ExitPanel")) << "with nothing open, Escape asks whether to leave";
  game.escape();
  EXPECT_FALSE(game.play.shown("MainMenuCanvas/ExitPanel"));
  EXPECT_FALSE(game.engine.application().quitRequested());
  EXPECT_EQ(game.scene(), "MainMenu");
}

TEST(MainMenuPanels, BlockEveryPressBehindThem) {
  sb::test::TempFolder folder;
  GameRun game(folder.path());
  // With the first visit marked as done the tutorial stays closed, and the menu buttons can be
  // pressed straight away.
  game.prefs().setInt("FirsttimeMenu", 1);
  game.open("MainMenu");
  for (const char* open : {"MainMenuCanvas/MenuPanel/Settings", "MainMenuCanvas/MenuPanel/Exit"}) {
    SCOPED_TRACE(open);
    ASSERT_TRUE(game.play.press(open));
    // The clicks go to screen positions, not to named buttons, so whatever lies on top at that
    // point receives them. The list includes the button that opened the panel.
    for (const char* behind : {"MainMenuCanvas/MenuPanel/Play", "MainMenuCanvas/MenuPanel/Rate",
                               "MainMenuCanvas/MenuPanel/Settings", "MainMenuCanvas/MenuPanel/Exit"})
      game.play.clickAt(game.play.screenCentreOf(behind));
    EXPECT_EQ(game.scene(), "MainMenu");
    EXPECT_TRUE(game.engine.application().openedLinks().empty());
    // The panel must be closed before the next pass, which needs to reach the other menu button.
    game.escape();
  }
}

}  // namespace
