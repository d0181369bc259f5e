// The mode screen and the level screen around the list.
#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "screens/screen_game.h"
#include "screens/mode_selection.h"
#include "state/level_manger.h"

namespace {

using screens_test::GameRun;

// Drives the mode and level screens by pressing their buttons, then checks the scene reached and
// the preferences left behind. Every run gets a fresh temporary folder, made before the GameRun
// that works in it, so no stored value leaks between runs. A mode button has to store both the
// mode text and its index, because the level list that opens next shows the record of that index.
TEST(ModeSelectionModes, StoreTheModeBeforeTheLevelListOpens) {
  struct Case {
    const char* mode;
    int index;
  };
  for (Case c : {Case{"City_Day", 0}, Case{"City_Night", 1}, Case{"offRoad", 2}, Case{"parkingMode", 3}}) {
    SCOPED_TRACE(c.mode);
    sb::test::TempFolder folder;
    GameRun game(folder.path());
    game.open("ModeSelection");
    ASSERT_TRUE(game.play.press(std::string("ModeCanvas/") + c.mode));
    EXPECT_EQ(game.scene(), "LevelSelection");
    EXPECT_EQ(game.prefs().getString("Mode"), c.mode);
    EXPECT_EQ(game.prefs().getInt("SelectedMode", -1), c.index);
    // Stops here when no level manager exists, since the next check dereferences it.
    ASSERT_TRUE(LevelManger::ins);
    EXPECT_EQ(LevelManger::ins->lvlArg, c.index) << "the list shows the chosen mode's record";
  }
}

TEST(ModeSelectionModes, AnUnknownModeTextKeepsTheSelectedIndex) {
  sb::test::TempFolder folder;
  GameRun game(folder.path());
  game.prefs().setInt("SelectedMode", 3);
  game.open("ModeSelection");
  // Calling the handler directly lets the test pass a text outside the four modes. The text is
  // stored as given while the index stays at 3, so the two preferences can disagree afterwards.
  game.engine.findObjectOfType<ModeSelection>()->Mode_button("Helicopter");
  EXPECT_EQ(game.prefs().getString("Mode"), "Helicopter");
  EXPECT_EQ(game.prefs().getInt("SelectedMode"), 3);
}

TEST(ModeSelectionCarWash, OpensTheMiniGameAndLeavesTheModeAlone) {
  sb::test::TempFolder folder;
  GameRun game(folder.path());
  // Values other than the defaults, so that a reset as well as an overwrite by the car wash button
  // would show.
  game.prefs().setString("Mode", "offRoad");
  game.prefs().setInt("SelectedMode", 2);
  game.open("ModeSelection");
  ASSERT_TRUE(game.play.press("ModeCanvas/CarWash"));
  EXPECT_EQ(game.scene(), "Splash");
  EXPECT_EQ(game.prefs().getString("carWash"), "CarWashMode");
  EXPECT_EQ(game.prefs().getString("Mode"), "offRoad");
  EXPECT_EQ(game.prefs().getInt("SelectedMode"), 2);
}

TEST(ModeSelectionBack, ReturnsToTheGarage) {
  sb::test::TempFolder folder;
  GameRun game(folder.path());
  // Stored before the scene opens, because the music is expected to have this volume as soon as
  // the screen is up.
  game.prefs().setFloat("GlobleSound", 0.6f);
  game.open("ModeSelection");
  EXPECT_FLOAT_EQ(game.engine.find("Music")->getComponent<sb::AudioSource>()->volume(), 0.6f);
  ASSERT_TRUE(game.play.press("ModeCanvas/Back"));
  EXPECT_EQ(game.scene(), "Shop");
}

TEST(LevelSelectionScreen, ShowsThePersistedBalancesOnceAndNavigates) {
  sb::test::TempFolder folder;
  GameRun game(folder.path());
  game.open("LevelSelection");
  EXPECT_EQ(game.play.text("LevelCanvas/Coins"), "0");
  EXPECT_EQ(game.play.text("LevelCanvas/Cash"), "0");
  // Changes the stored balance behind the open screen and runs a frame. The label keeps 0 and
  // shows 40 only after the screen is left and opened again.
  game.prefs().setInt("coins", 40);
  game.play.runFrames(1);
  EXPECT_EQ(game.play.text("LevelCanvas/Coins"), "0") << "not refreshed while open";

  ASSERT_TRUE(game.play.press("LevelCanvas/Home"));
  EXPECT_EQ(game.scene(), "MainMenu");
  game.open("LevelSelection");
  EXPECT_EQ(game.play.text("LevelCanvas/Coins"), "40");
  ASSERT_TRUE(game.play.press("LevelCanvas/Back"));
  EXPECT_EQ(game.scene(), "ModeSelection");
}

}  // namespace
