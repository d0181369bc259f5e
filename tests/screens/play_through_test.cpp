// A whole road through the screens, pressing buttons as a player does, from a fresh install to a level.
#include <gtest/gtest.h>

#include "screens/screen_game.h"

namespace {

TEST(PlayThrough, FromAFreshInstallToTheThirdOffRoadLevel) {
  sb::test::TempFolder folder;
  screens_test::GameRun game(folder.path());
  sb::PlayHarness& play = game.play;
  game.open("Start");

  ASSERT_TRUE(play.press("StartCanvas/Consent"));
  ASSERT_TRUE(play.waitForScene("MainMenu", 3));
  EXPECT_EQ(play.text("MainMenuCanvas/MenuPanel/TopBar/Coins"), "0");
  EXPECT_EQ(play.text("MainMenuCanvas/MenuPanel/TopBar/Cash"), "0");
  ASSERT_TRUE(play.press("MainMenuCanvas/Tutorial/Ok"));
  ASSERT_TRUE(play.press("MainMenuCanvas/MenuPanel/Play"));
  ASSERT_TRUE(play.waitForScene("Shop", 1));
  ASSERT_TRUE(play.press("ShopCanvas/Play"));
  ASSERT_TRUE(play.waitForScene("ModeSelection", 1));
  ASSERT_TRUE(play.press("ModeCanvas/offRoad"));
  ASSERT_TRUE(play.waitForScene("LevelSelection", 1));

  // The list opens at its last unlocked level; drag it back to the start.
  const sb::Vector2 list = play.screenCentreOf("LevelCanvas/LevelList");
  ASSERT_TRUE(play.drag(list, {list.x + 900, list.y}, 0.5));
  EXPECT_EQ(game.scene(), "LevelSelection");
  ASSERT_TRUE(play.press("LevelCanvas/LevelList/Content/3"));
  ASSERT_TRUE(play.waitForScene("Hill Road", 1));
  EXPECT_EQ(game.prefs().getInt("CurrentLevel"), 3);
  EXPECT_EQ(game.prefs().getString("Mode"), "offRoad");
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "hillMode.dat"));
}

}  // namespace
