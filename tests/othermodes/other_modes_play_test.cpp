// The other modes as a player meets them, through clicks, keys and typed text on the game's real scenes:
// the More modes hub, the profile across two starts, free drive won and lost, and Escape on every screen.
#include <gtest/gtest.h>

#include <cmath>

#include "othermodes/free_drive_level.h"
#include "platform/sdk/wallet.h"
#include "platform/ui/input_field.h"
#include "ramp_run.h"
#include "support/main_menu_road.h"
#include "support/temp_folder.h"

namespace {

using ramp_test::RampRun;

/// From the main menu (its first moments past) to the open More modes hub.
void openHubFromMenu(RampRun& run) {
  auto& play = run.play;
  play.runSeconds(0.5);
  // The tutorial is put away only when it shows, so this helper serves a first start as well as
  // later returns to the menu.
  if (play.shown("MainMenuCanvas/Tutorial")) {
    ASSERT_TRUE(play.press("MainMenuCanvas/Tutorial/Ok"));
  }
  // Back from one of the hub's own screens the menu opens on the hub; otherwise a person opens it.
  if (!play.shown("MainMenuCanvas/MoreModesPanel")) {
    ASSERT_TRUE(play.press("MainMenuCanvas/MenuPanel/MoreModes"));
  }
  ASSERT_TRUE(play.shown("MainMenuCanvas/MoreModesPanel"));
}

/// From a fresh start (or a later one) to the open More modes hub.
void toHub(RampRun& run) {
  ASSERT_TRUE(sb::test::startToMainMenu(run.engine, run.play));
  // A failed ASSERT returns only from the function it stands in. The wrapper makes this helper
  // stop as well, and callers wrap it in the same way.
  ASSERT_NO_FATAL_FAILURE(openHubFromMenu(run));
}
/// The profile from the hub's card, past its first frame.
void openProfile(RampRun& run) {
  ASSERT_TRUE(run.play.press("MainMenuCanvas/MoreModesPanel/Card/Profile"));
  ASSERT_TRUE(run.play.waitForScene("Profile", 1));
  run.play.runFrames(1);
}

/// Free drive from the hub to its first drivable frame.
void startFreeDrive(RampRun& run) {
  auto& play = run.play;
  ASSERT_TRUE(play.press("MainMenuCanvas/MoreModesPanel/Card/FreeDrive"));
  ASSERT_TRUE(play.waitForScene("Loading", 1));
  ASSERT_TRUE(play.waitForScene("FreeMode", 5));
  play.runFrames(2);
  ASSERT_TRUE(play.shown("FreeCanvas/InstructionPanel"));
  ASSERT_TRUE(play.press("FreeCanvas/InstructionPanel/Go"));
}

/// Holds the keys until `panel` shows, at most `seconds`; true when it showed.
bool driveUntil(RampRun& run, std::initializer_list<sb::Key> keys, const char* panel, double seconds) {
  // The keys go down before the first frame and stay down together, so Up with Left drives a
  // circle rather than two separate moves.
  for (sb::Key k : keys) run.play.setKey(k, true);
  bool shown = false;
  // The panel is looked for after each single frame, so the drive ends on the frame it appears;
  // framesIn turns the limit in seconds into a count of frames.
  for (int f = 0; f < sb::PlayHarness::framesIn(seconds) && !shown; ++f) {
    run.play.runFrames(1);
    shown = run.play.shown(panel);
  }
  // The keys come up whether or not the panel showed, and one more frame runs with them released,
  // so no held key reaches the caller's next step. The result still tells what was seen before
  // that frame.
  for (sb::Key k : keys) run.play.setKey(k, false);
  run.play.runFrames(1);
  return shown;
}

TEST(OtherModes, ANameTypedOnTheProfileStaysAcrossARestartAndFreeDriveIsWonAndLost) {
  sb::test::TempFolder folder;
  // Declared outside the block because the second start compares its own id with the one read in
  // the first.
  std::string id;
  {
    // This game is destroyed at the end of the block, before the second one opens the same folder.
    // What the second start shows must therefore come from the stored data and not from memory.
    RampRun run(folder.path());
    auto& play = run.play;
    ASSERT_NO_FATAL_FAILURE(toHub(run));
    ASSERT_NO_FATAL_FAILURE(openProfile(run));
    id = *play.text("ProfileCanvas/Badge/Id");
    // Until a name is typed, the badge shows "User" followed by the player's id.
    EXPECT_EQ(play.text("ProfileCanvas/Badge/Name"), "User" + id);
    ASSERT_TRUE(play.press("ProfileCanvas/Edit"));
    EXPECT_TRUE(play.shown("ProfileCanvas/ProfilePanel/Tutorial")) << "the first opening explains the panel";
    ASSERT_TRUE(play.click("ProfileCanvas/ProfilePanel/Name"));
    // Sixteen Backspaces of one frame each clear a default name of up to 16 characters. Any
    // letters left over would remain in the name and break the comparison with "Robin".
    for (int i = 0; i < 16; ++i) play.holdKey(sb::Key::Backspace, sb::PlayHarness::kFrameSeconds);
    play.typeText("Robin\n");
    ASSERT_TRUE(play.click("ProfileCanvas/ProfilePanel/Age"));
    // A single Backspace clears only a one-digit age; with two digits the field would keep one of
    // them and the License would not read 9.
    play.holdKey(sb::Key::Backspace, sb::PlayHarness::kFrameSeconds);
    play.typeText("9");
    ASSERT_TRUE(play.press("ProfileCanvas/ProfilePanel/Avatar3"));  // a click elsewhere ends the age's edit
    ASSERT_TRUE(play.press("ProfileCanvas/ProfilePanel/Done"));
    EXPECT_EQ(play.text("ProfileCanvas/License/Name"), "Robin");
    EXPECT_EQ(play.text("ProfileCanvas/License/Age"), "9");
    ASSERT_TRUE(play.press("ProfileCanvas/Back"));
    ASSERT_TRUE(play.waitForScene("MainMenu", 1));
  }

  RampRun run(folder.path());
  auto& play = run.play;
  ASSERT_NO_FATAL_FAILURE(toHub(run));
  ASSERT_NO_FATAL_FAILURE(openProfile(run));
  EXPECT_EQ(play.text("ProfileCanvas/Badge/Name"), "Robin");
  // The id has to survive the restart too, although the name no longer contains it.
  EXPECT_EQ(play.text("ProfileCanvas/Badge/Id"), id);
  EXPECT_EQ(play.text("ProfileCanvas/License/Age"), "9");
  EXPECT_EQ(run.engine.prefs().getString("AvatarId"), "Avatar3");
  play.holdKey(sb::Key::Escape, sb::PlayHarness::kFrameSeconds);
  ASSERT_TRUE(play.waitForScene("MainMenu", 1));

  ASSERT_NO_FATAL_FAILURE(openHubFromMenu(run));
  ASSERT_NO_FATAL_FAILURE(startFreeDrive(run));
  EXPECT_TRUE(driveUntil(run, {sb::Key::UpArrow}, "FreeCanvas/SuccessPanel", 30)) << "straight ahead is the goal";
  ASSERT_TRUE(play.press("FreeCanvas/SuccessPanel/Home"));
  ASSERT_TRUE(play.waitForScene("MainMenu", 1));

  ASSERT_NO_FATAL_FAILURE(openHubFromMenu(run));
  ASSERT_NO_FATAL_FAILURE(startFreeDrive(run));
  // Read after the won round and just before the failed one, so the difference below holds the
  // failed round's pay alone.
  const int before = run.engine.service<sb::Wallet>().getFunds("currency");
  EXPECT_TRUE(driveUntil(run, {sb::Key::UpArrow, sb::Key::LeftArrow}, "FreeCanvas/FailPanel", 30))
      << "circling left leaves the lot";
  const int paid = run.engine.service<sb::Wallet>().getFunds("currency") - before;
  // The pay varies from run to run, so the test accepts 50 to 99 and then requires the panel to
  // name exactly the amount that reached the wallet.
  EXPECT_GE(paid, 50);
  EXPECT_LE(paid, 99);
  EXPECT_EQ(play.text("FreeCanvas/FailPanel/Payout/Pay"), std::to_string(paid));
  EXPECT_EQ(play.text("FreeCanvas/FailPanel/Reason"), "You drove off the lot.");
  ASSERT_TRUE(play.press("FreeCanvas/FailPanel/Home"));
  ASSERT_TRUE(play.waitForScene("MainMenu", 1));
}

TEST(OtherModes, TheHubOpensEachScreenThatThisBuildHasAndStaysForTheOthers) {
  struct Case {
    const char* tile;
    const char* scene;
  };
  for (Case c : {Case{"StuntLevels", "StuntsSelection"}, Case{"Bikes", "BikeSelection"}, Case{"Armory", "Armory"},
                 Case{"GunShop", "GunShop"}}) {
    SCOPED_TRACE(c.tile);
    RampRun run;
    ASSERT_NO_FATAL_FAILURE(toHub(run));
    ASSERT_TRUE(run.play.press(std::string("MainMenuCanvas/MoreModesPanel/Card/") + c.tile));
    run.play.runFrames(2);
    // A negative index means that the scene is not in the build list. The tile must then leave the
    // player on MainMenu with the hub still open, so the same row holds for builds with and
    // without that scene.
    const bool built = run.engine.scenes().buildIndexOf(c.scene) >= 0;
    EXPECT_EQ(run.play.sceneName(), built ? c.scene : "MainMenu");
    if (!built) {
      EXPECT_TRUE(run.play.shown("MainMenuCanvas/MoreModesPanel"));
    }
  }
}

TEST(OtherModes, EscapeLeadsBackFromEveryNewScreen) {
  struct Case {
    const char* scene;
    const char* after;
  };
  for (Case c : {Case{"Profile", "MainMenu"}, Case{"StuntsSelection", "MainMenu"}, Case{"Loading", "MainMenu"},
                 Case{"FreeMode", "MainMenu"}}) {
    SCOPED_TRACE(c.scene);
    RampRun run;
    run.switchTo(c.scene);
    run.play.runFrames(2);
    run.play.holdKey(sb::Key::Escape, sb::PlayHarness::kFrameSeconds);
    // The wait is only 0.2 seconds, twelve frames at 60 Hz, so Escape has to act almost at once.
    EXPECT_TRUE(run.play.waitForScene(c.after, 0.2));
  }
}

TEST(OtherModes, InFreeDriveEscapePausesAndResumesAndTheClockWaitsForTheInstructions) {
  RampRun run;
  run.engine.prefs().setInt("FreeMode", 1);
  run.switchTo("FreeMode");
  auto& play = run.play;
  // Two seconds pass with the instructions open; a running clock would already have left 2:30.
  play.runSeconds(2);
  EXPECT_EQ(play.text("FreeCanvas/MainUI/TimePanel/Time"), "2:30") << "no time passes while reading";
  ASSERT_TRUE(play.press("FreeCanvas/InstructionPanel/Go"));
  play.runSeconds(1.5);
  // After 1.5 seconds of driving about 148.5 of the 150 seconds are left. The display gives 149,
  // which is 2:29; rounding down would give 2:28.
  EXPECT_EQ(play.text("FreeCanvas/MainUI/TimePanel/Time"), "2:29");
  play.holdKey(sb::Key::Escape, sb::PlayHarness::kFrameSeconds);
  EXPECT_TRUE(play.shown("FreeCanvas/PausePanel"));
  EXPECT_EQ(run.engine.time().timeScale(), 0.f);
  // P ends the pause that Escape began, and the panel and the time scale must change together: a
  // scale left at 0 would freeze the game behind a closed panel.
  play.holdKey(sb::Key::P, sb::PlayHarness::kFrameSeconds);
  EXPECT_FALSE(play.shown("FreeCanvas/PausePanel"));
  EXPECT_EQ(run.engine.time().timeScale(), 1.f);
}

TEST(OtherModes, TheStuntListOpensTheChosenRampLevelWithTheChosenVehicle) {
  RampRun run;
  run.switchTo("StuntsSelection");
  auto& play = run.play;
  play.runFrames(1);
  ASSERT_TRUE(play.press("StuntsCanvas/Vehicle/Pickup"));
  ASSERT_TRUE(play.press("StuntsCanvas/Level3/Play"));
  ASSERT_TRUE(play.waitForScene("Loading", 1));
  ASSERT_TRUE(play.waitForScene("MainScene_RampCar", 5));
  play.runFrames(1);
  // The tile names count from 1 and currentLevel from 0, so Level3 gives 2. The Pickup is vehicle
  // 1 in the same zero-based way.
  EXPECT_EQ(GamePlay::currentLevel, 2);
  EXPECT_EQ(run.gp().SelectedPlayer, 1);

  // A second engine of its own starts the lesson without the level and vehicle keys that the stunt
  // choice stored in the first.
  RampRun lesson;
  lesson.switchTo("StuntsSelection");
  lesson.play.runFrames(1);
  ASSERT_TRUE(lesson.play.press("StuntsCanvas/Lesson/Tutorial"));
  ASSERT_TRUE(lesson.play.waitForScene("FreeMode", 5));
  lesson.play.runFrames(1);
  EXPECT_EQ(lesson.play.text("FreeCanvas/InstructionPanel/Title"), "Driving lesson");
  EXPECT_EQ(lesson.play.text("FreeCanvas/MainUI/GoalPanel/Goals"), "Goal 1/3");
}

}  // namespace

namespace {

/// A driver's hands: Up held, Left or Right pressed towards the next ring, until the lesson ends.
bool driveTheLesson(RampRun& run, double maxSeconds) {
  auto* level = run.engine.findObjectOfType<FreeDriveLevel>();
  if (!level) return false;
  run.play.setKey(sb::Key::UpArrow, true);
  for (int f = 0; f < sb::PlayHarness::framesIn(maxSeconds); ++f) {
    // The end panels are checked before goals is indexed, so the loop leaves without steering for
    // another ring once the lesson is over.
    if (run.play.shown("FreeCanvas/SuccessPanel") || run.play.shown("FreeCanvas/FailPanel")) break;
    const sb::Object* goal = level->goals[static_cast<std::size_t>(level->nextGoal())].get();
    const sb::Transform& car = level->vehicle->transform();
    const sb::Vector3 to = goal->transform().position() - car.position(), ahead = car.forward();
    // The cross product of heading and direction on the ground, divided by the distance, is the
    // sine of the angle to the ring. Heading (0, 1) in x and z with the ring at (3, 4) gives 3 / 5
    // = 0.6, to the right; at (-3, 4) it gives -0.6, to the left. The lower bound of 1 prevents a
    // division by zero on top of the ring. A ring exactly behind gives 0, so no steering.
    const float side = (ahead.z * to.x - ahead.x * to.z) / std::max(1.f, std::hypot(to.x, to.z));
    // Both arrows are set anew in every pass, so changing sides releases the other key. Between
    // -0.05 and 0.05, about 3 degrees either way, both are up and the car runs straight instead of
    // swinging to and fro.
    run.play.setKey(sb::Key::RightArrow, side > 0.05f);
    run.play.setKey(sb::Key::LeftArrow, side < -0.05f);
    run.play.runFrames(1);
  }
  for (sb::Key k : {sb::Key::UpArrow, sb::Key::LeftArrow, sb::Key::RightArrow}) run.play.setKey(k, false);
  run.play.runFrames(1);
  return run.play.shown("FreeCanvas/SuccessPanel");
}

TEST(OtherModes, TheLessonsThreeRingsAreDrivenWithTheArrowKeys) {
  RampRun run;
  // P_Type 2 without the FreeMode key makes the Loading scene choose the lesson; both variants run
  // in the scene named FreeMode.
  run.engine.prefs().setInt("P_Type", 2);
  run.switchTo("Loading");
  ASSERT_TRUE(run.play.waitForScene("FreeMode", 5));
  run.play.runFrames(1);
  ASSERT_TRUE(run.play.press("FreeCanvas/InstructionPanel/Go"));
  EXPECT_TRUE(driveTheLesson(run, 100));
  EXPECT_EQ(run.play.text("FreeCanvas/SuccessPanel/Title"), "Lesson complete!");
  ASSERT_TRUE(run.play.press("FreeCanvas/SuccessPanel/Stunts"));
  EXPECT_TRUE(run.play.waitForScene("StuntsSelection", 0.2));
}

}  // namespace
