// Parking mode on the real scene: the stored level and bus are the ones placed, only the player's bus
// completes a bay, the tutorial steps through, and the bot parks every yard through the player's axes.
#include <gtest/gtest.h>

#include <string>

#include "app/game_setup.h"
#include "driving/parking_game_manager.h"
#include "driving/parking_levels_positions.h"
#include "platform/core/builder.h"
#include "platform/core/engine.h"
#include "platform/harness/play_harness.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shape_colliders.h"
#include "platform/sdk/analytics_sdk.h"
#include "platform/store/prefs.h"
#include "platform/vehicle/chase_camera.h"
#include "scenes/build_list.h"
#include "scenes/level_layout.h"
#include "scenes/parking_layout.h"
#include "services/fb_analytics.h"
#include "support/game_engine.h"
#include "support/main_menu_road.h"
#include "support/temp_folder.h"

namespace {

// Loads the parking scene with a level, bus and mode taken from the stored preferences, then
// checks what the manager placed and how a yard is completed. The scene must be loaded, by open()
// or through the menus, before manager() is called, since it dereferences a static instance.
// Levels count from 1 in the preferences and from 0 in levelIndex and in the list from layout().
// The level-up panel is the shared sign of a parked bus, reached here by moving the bus directly,
// by the autopilot or by the on-screen gas pedal.
struct ParkingRun : sb::test::GameEngine {
  explicit ParkingRun(const std::filesystem::path& folder = {}) : GameEngine(folder) {}
  void open(int level, int bus = 0, const char* mode = "parkingMode") {
    // The preferences go in before the scene switch, because the choice of level, bus and mode has
    // to be there when the scene starts.
    engine.prefs().setString("Mode", mode);
    engine.prefs().setInt("CurrentLevel", level);
    engine.prefs().setInt("@currentBus", bus);
    switchTo("Parking Scene");
    play.runFrames(2);
  }
  ParkingGameManager& manager() const { return *ParkingGameManager::instance.get(); }
  // A layout that fails to load is reported as a non-fatal failure and comes back as an empty
  // list, so callers must check the size before indexing.
  std::vector<game::ParkingLevelLayout> layout() const {
    std::string error;
    auto levels = game::loadParkingLayout(game::assetsDir() / "levels" / "parking.json", error);
    EXPECT_TRUE(levels) << error;
    return levels ? *levels : std::vector<game::ParkingLevelLayout>{};
  }
};

TEST(ParkingLevels, TheStoredLevelAndBusArePlacedWithTheBusCameraValues) {
  ParkingRun run;
  const auto levels = run.layout();
  // Stops the test before levels[2] is read from a list that is too short.
  ASSERT_GE(levels.size(), 9u);
  run.open(3, 2);
  ParkingGameManager& m = run.manager();
  // Stored level 3 is index 2. The bus preference counts from 0, so bus 2 is busData[2].
  EXPECT_EQ(m.levelIndex, 2);
  EXPECT_EQ(m.placedLevel()->name(), levels[2].name);
  for (int i = 0; i < static_cast<int>(m.busData.size()); ++i)
    EXPECT_EQ(m.busData[static_cast<std::size_t>(i)].bus->activeSelf(), i == 2) << "bus " << i;
  const sb::Object* start = m.placedLevel()->getComponent<ParkingLevelsPositions>()->startPos.get();
  // Two frames have already run since placement, so the position is compared within half a unit
  // instead of exactly.
  EXPECT_LT((m.currentBus()->transform().position() - start->transform().position()).magnitude(), 0.5f);
  EXPECT_EQ(m.cameraRig->distance, m.busData[2].cameraDistance);
  EXPECT_EQ(m.cameraRig->height, m.busData[2].cameraHeight);
  EXPECT_EQ(m.cameraRig->target.get(), m.currentBus());
}

// Opening level 5 gives index 4 for a recognised mode and leaves 0 otherwise. The match is
// case-sensitive: "Offroad" picks the level, "offRoad" does not.
TEST(ParkingLevels, OtherModesPickTheLevelTooAndAnUnknownModeKeepsTheConfiguredOne) {
  struct Case {
    const char* mode;
    int expected;
  } cases[] = {{"City_Day", 4}, {"Offroad", 4}, {"carWash", 0}, {"offRoad", 0}};
  for (const Case& c : cases) {
    // A fresh game for each case keeps the index picked by one mode from carrying over into the
    // next.
    ParkingRun run;
    run.open(5, 0, c.mode);
    EXPECT_EQ(run.manager().levelIndex, c.expected) << c.mode;
  }
}

TEST(ParkingFinish, OnlyThePlayersBusCompletesAndEachEntryReportsAgain) {
  ParkingRun run;
  run.engine.scenes().setBuildList(game::buildList());
  // Created before open(), so it must be marked to survive the scene switch; otherwise nothing
  // would be left to report the completions counted below.
  sb::Object& analytics = run.engine.createObject("Analytics");
  analytics.addComponent<FbAnalytics>();
  run.engine.dontDestroyOnLoad(analytics);
  run.open(1);
  auto& events = run.engine.service<sb::AnalyticsSdk>();
  sb::Object* bay = run.manager().placedLevel()->findChild("Bay/Finish");
  ASSERT_TRUE(bay);
  // A parked car pushed into the bay is not the player.
  auto stray = sb::build::object(run.engine, "Stray").at(bay->transform().position() + sb::Vector3{0, 1, 0});
  stray.add<sb::Rigidbody>(sb::RigidbodyDef{.mass = 50});
  stray.add<sb::BoxCollider>(sb::Vector3{1, 1, 1});
  run.play.runFrames(5);
  EXPECT_FALSE(run.play.shown("Canvas/leveluppnl"));

  // Completing a yard deactivates the bus, so the second pass has to wake it first. It is then
  // moved 20 units out of the bay and given frames there, so that coming back counts as a new
  // entry.
  for (int entry = 1; entry <= 2; ++entry) {
    sb::Object* bus = run.manager().currentBus();
    bus->setActive(true);
    bus->transform().setPosition(bay->transform().position() + sb::Vector3{0, 0, -20});
    run.play.runFrames(3);
    bus->transform().setPosition(bay->transform().position());
    run.play.runFrames(3);
    EXPECT_TRUE(run.play.shown("Canvas/leveluppnl")) << "entry " << entry;
    EXPECT_FALSE(bus->activeSelf());
    // Nothing here hides the panel between passes, so this count is what proves the second entry:
    // 1 after the first pass, 2 after the second.
    EXPECT_EQ(events.count("level_CompleteparkingMode0"), static_cast<std::size_t>(entry));
  }
}

TEST(ParkingTutorial, EachButtonClosesItsPanelAndOpensTheNext) {
  ParkingRun run;
  run.open(1);
  ASSERT_TRUE(run.play.shown("Canvas/TutorialDrive"));
  ASSERT_TRUE(run.play.press("Canvas/TutorialDrive/Next"));
  EXPECT_FALSE(run.play.shown("Canvas/TutorialDrive"));
  ASSERT_TRUE(run.play.shown("Canvas/TutorialPark"));
  // The second panel is closed by the Return key instead of its button, which covers both ways
  // through the tutorial.
  run.play.holdKey(sb::Key::Return, 0.05);
  EXPECT_FALSE(run.play.shown("Canvas/TutorialPark"));
}

class EveryParkingLevel : public ::testing::TestWithParam<int> {};

TEST_P(EveryParkingLevel, IsParkedByTheBotThroughThePlayersAxes) {
  ParkingRun run;
  const int level = GetParam();
  // The remainder spreads the five buses over the yards: level 4 is driven with bus 4, level 5
  // with bus 0, level 6 with bus 1.
  run.open(level, level % 5);
  ASSERT_TRUE(app::gameHooks().autopilot(run.engine, true));
  bool parked = false;
  // Gives up after 5400 frames, which is 90 seconds at 60 frames a second.
  for (int f = 0; f < 60 * 90 && !parked; ++f) {
    run.play.runFrames(1);
    parked = run.play.shown("Canvas/leveluppnl");
  }
  const sb::Vector3 p = run.manager().currentBus()->transform().position();
  EXPECT_TRUE(parked) << "level " << level << ": bus at (" << p.x << ", " << p.z << ")";
}

// Range leaves out its end value, so the levels are 1 to 9.
INSTANTIATE_TEST_SUITE_P(Yards, EveryParkingLevel, ::testing::Range(1, 10));

TEST(ParkingMode, FromTheModeScreenToTheSecondYard) {
  // Declared before the run so that it is destroyed after it, and the folder outlives the game
  // that stores its files there.
  sb::test::TempFolder dir;
  ParkingRun run(dir.path());
  auto& play = run.play;
  ASSERT_TRUE(sb::test::startToMainMenu(run.engine, play));
  ASSERT_TRUE(play.press("MainMenuCanvas/MenuPanel/Play"));
  ASSERT_TRUE(play.waitForScene("Shop", 5));
  play.runSeconds(0.5);
  ASSERT_TRUE(play.press("Canvas/Garage/Play"));
  ASSERT_TRUE(play.waitForScene("ModeSelection", 5));
  ASSERT_TRUE(play.press("ModeCanvas/parkingMode"));
  ASSERT_TRUE(play.waitForScene("LevelSelection", 5));
  play.runFrames(2);
  play.drag({640, 300}, {1540, 300}, 0.5);
  ASSERT_TRUE(play.press("LevelCanvas/LevelList/Content/1"));
  ASSERT_TRUE(play.waitForScene("Parking Scene", 10));
  play.runFrames(2);
  ASSERT_TRUE(play.press("Canvas/TutorialDrive/Next"));
  ASSERT_TRUE(play.press("Canvas/TutorialPark/Ok"));
  ASSERT_TRUE(app::gameHooks().autopilot(run.engine, true));
  for (int f = 0; f < 60 * 60 && !play.shown("Canvas/leveluppnl"); ++f) play.runFrames(1);
  // The loop above also ends on its frame limit, so this tells a parked bus from a timeout.
  ASSERT_TRUE(play.shown("Canvas/leveluppnl"));
  ASSERT_TRUE(play.press("Canvas/leveluppnl/BTNNext"));
  play.runFrames(3);
  // Next loads the same scene again, so the name alone proves little. The step to the second yard
  // shows in index 1 and stored level 2 below.
  ASSERT_EQ(play.sceneName(), "Parking Scene");
  EXPECT_EQ(run.manager().levelIndex, 1);
  EXPECT_EQ(run.engine.prefs().getInt("CurrentLevel"), 2);
}

}  // namespace

namespace {

TEST(ParkingByHand, TheOnScreenGasAloneParksTheFirstYardAndTheDialShowsTheSpeed) {
  ParkingRun run;
  run.open(1);
  auto& play = run.play;
  play.holdKey(sb::Key::Return, 0.05);  // the tutorial's two panels, by their key
  play.holdKey(sb::Key::Return, 0.05);
  ASSERT_FALSE(play.shown("Canvas/TutorialPark"));
  const sb::Vector2 gas = play.screenCentreOf("Canvas/BusControls/Arrows/Gas");
  // The pointer is put on the pedal before the button goes down, so the press begins on Gas.
  run.engine.input().setPointerPosition(gas);
  run.engine.input().setPointerButton(0, true);
  play.runSeconds(3);
  // Read while the pedal is still held, when the bus must be moving.
  EXPECT_NE(*play.text("Canvas/HUD/txtspeed"), "0") << "the dial follows the bus in a yard too";
  // From here the bus gets no input and has up to 20 seconds to roll into the bay.
  run.engine.input().setPointerButton(0, false);
  for (int f = 0; f < 60 * 20 && !play.shown("Canvas/leveluppnl"); ++f) play.runFrames(1);
  EXPECT_TRUE(play.shown("Canvas/leveluppnl")) << "the bus rolled into the bay";
}

}  // namespace
