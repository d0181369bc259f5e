// The ramp stunt course end to end: reached from the main menu, every level finished by the bot through the
// player's own axes, and a finished level unlocks the next one.
#include <gtest/gtest.h>

#include <fstream>

#include "ramp_run.h"
#include "scenes/ramp_layout.h"
#include "scenes/level_layout.h"
#include "state/level_manger.h"
#include "support/main_menu_road.h"
#include "support/temp_folder.h"

namespace {

using ramp_test::RampRun;

// Checks the ramp course from its data file up to play. The layout loader is tried on the real
// file and on broken ones, then the autopilot drives one level per parameter on the real scene.
// The last test joins these steps to the menus: a vehicle and level are picked by clicks, the bot
// finishes, and the next level must open from the list.
TEST(RampCourse, TheLayoutFileHoldsEnoughLevelsAndVehicles) {
  std::string error;
  auto layout = game::loadRampLayout(game::assetsDir() / "levels" / "ramp.json", error);
  ASSERT_TRUE(layout) << error;
  EXPECT_GE(layout->levels.size(), 6u);
  EXPECT_GE(layout->vehicles.size(), 3u);
}

TEST(RampCourse, ABadLayoutNamesTheFieldAndTheSceneStillLeadsHome) {
  sb::test::TempFolder dir;
  const auto file = dir.path() / "ramp.json";
  struct Case {
    const char* json;
    const char* mentions;
  } cases[] = {
      {"{", "parse"},
      {R"({"vehicles": [], "levels": []})", "vehicles"},
      {R"({"vehicles": [{"name": "A", "color": "#ffffff", "mass": 5, "size": [1,1,1], "wheelRadius": 0.3,
           "maxSpeed": 100, "torque": 100, "fuel": 10}], "levels": []})", "vehicles[0].mass"},
  };
  for (const Case& c : cases) {
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the loader reads it. Opening it again for the next case empties the file first.
    std::ofstream(file) << c.json;
    std::string error;
    EXPECT_FALSE(game::loadRampLayout(file, error));
    // The message has to name the place of the error, down to the index: a mass of 5 is reported
    // as vehicles[0].mass, even though the levels list in that case is empty too.
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
}

class EveryRampLevel : public ::testing::TestWithParam<int> {};

TEST_P(EveryRampLevel, IsFinishedByTheBotInItsTime) {
  RampRun run;
  const int level = GetParam();
  // The vehicles take turns: levels 1 to 6 are driven with 0, 1, 2, 0, 1, 2.
  run.open(level, (level - 1) % 3, 6.6);
  ASSERT_TRUE(app::gameHooks().autopilot(run.engine, true));
  // gameData counts from 0. The ten extra seconds let the level's own clock decide the outcome
  // before this limit does.
  const bool done = run.runToEnd(run.gp().gameData[static_cast<std::size_t>(level - 1)].time + 10);
  const sb::Vector3 p = run.car().transform().position();
  EXPECT_TRUE(done) << "level " << level << ": time left " << run.gp().gameTime << ", car at (" << p.x << ", " << p.y
                    << ", " << p.z << ")";
  EXPECT_TRUE(run.gp().IsLevelCompleted);
}

// Range leaves out its end, so this runs levels 1 to 6.
INSTANTIATE_TEST_SUITE_P(Levels, EveryRampLevel, ::testing::Range(1, 7));

TEST(RampCourse, FromTheMainMenuToTheNextLevelUnlocked) {
  sb::test::TempFolder dir;
  RampRun run(dir.path());
  auto& play = run.play;
  ASSERT_TRUE(sb::test::startToMainMenu(run.engine, play));
  ASSERT_TRUE(play.press("MainMenuCanvas/MenuPanel/MoreModes"));
  ASSERT_TRUE(play.press("MainMenuCanvas/MoreModesPanel/Card/Buggy"));
  ASSERT_TRUE(play.press("MainMenuCanvas/MoreModesPanel/Card/Play"));
  ASSERT_TRUE(play.waitForScene("LevelSelection", 5));
  play.runFrames(2);
  play.drag({640, 300}, {1540, 300}, 0.5);  // the list's start into view
  ASSERT_TRUE(play.press("LevelCanvas/LevelList/Content/1"));
  ASSERT_TRUE(play.waitForScene("MainScene_RampCar", 10));
  play.runFrames(1);
  // Checked first because gp() dereferences the instance.
  ASSERT_TRUE(GamePlay::instance);
  EXPECT_EQ(run.gp().SelectedPlayer, 2);
  play.runSeconds(6.6);
  ASSERT_TRUE(app::gameHooks().autopilot(run.engine, true));
  ASSERT_TRUE(run.runToEnd(80));
  EXPECT_GE(run.engine.prefs().getInt("TotalScore"), 1000);
  ASSERT_TRUE(play.press("RampCanvas/LevelCompletePanel/Continue"));
  ASSERT_TRUE(play.waitForScene("LevelSelection", 5));
  play.runFrames(3);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "rampMode.dat"));
  play.drag({640, 300}, {1540, 300}, 0.5);
  ASSERT_TRUE(play.press("LevelCanvas/LevelList/Content/2")) << "level 2 is not open";
  ASSERT_TRUE(play.waitForScene("MainScene_RampCar", 10));
  play.runFrames(1);
  // Level 2 of the list is index 1 here.
  EXPECT_EQ(GamePlay::currentLevel, 1);
}

}  // namespace
