// One newcomer's afternoon through the More modes hub, by clicks, keys and typed text only: a name typed on
// the profile outlives a restart, a weapon bought and chosen in the armory, a bike chosen, a level driven
// into, and home again.
#include <gtest/gtest.h>

#include "driving/game_controller.h"
#include "platform/sdk/wallet.h"
#include "ramp_run.h"
#include "support/temp_folder.h"

namespace {

using ramp_test::RampRun;

/// From the start screen to the open More modes hub; the consent is given on the first start only.
void startToHub(RampRun& run) {
  SCOPED_TRACE("start to the hub");
  auto& play = run.play;
  app::startGame(run.engine);
  ASSERT_TRUE(play.waitForScene("Start", 5));
  if (run.engine.prefs().getInt("isAccept") == 0) {  // a later start goes on by itself
    ASSERT_TRUE(play.press("StartCanvas/Consent"));
  }
  ASSERT_TRUE(play.waitForScene("MainMenu", 10));
  play.runSeconds(0.5);
  if (play.shown("MainMenuCanvas/Tutorial")) {
    ASSERT_TRUE(play.press("MainMenuCanvas/Tutorial/Ok"));
  }
  ASSERT_TRUE(play.press("MainMenuCanvas/MenuPanel/MoreModes"));
  ASSERT_TRUE(play.shown("MainMenuCanvas/MoreModesPanel"));
}

/// Back on the main menu: its first moments past, the hub open (it opens by itself after a screen of its
/// own; after a trip into the bus game a person presses More modes).
void reopenHub(RampRun& run) {
  run.play.runSeconds(0.5);
  if (!run.play.shown("MainMenuCanvas/MoreModesPanel")) {
    ASSERT_TRUE(run.play.press("MainMenuCanvas/MenuPanel/MoreModes"));
  }
}

void openTile(RampRun& run, const char* tile, const char* scene) {
  ASSERT_TRUE(run.play.press(std::string("MainMenuCanvas/MoreModesPanel/Card/") + tile));
  ASSERT_TRUE(run.play.waitForScene(scene, 1));
  run.play.runFrames(2);
}

/// On the level list: level `n` of the shown mode, through its loading screen to the instructions.
void driveIntoLevel(RampRun& run, int n) {
  auto& play = run.play;
  ASSERT_TRUE(play.waitForScene("LevelSelection", 1));
  play.runFrames(2);
  play.drag({640, 300}, {1540, 300}, 0.5);  // the list scrolls back to its first level
  ASSERT_TRUE(play.press("LevelCanvas/LevelList/Content/" + std::to_string(n)));
  ASSERT_TRUE(play.waitForScene("Baked School Bus", 10));
  play.runFrames(2);
  ASSERT_NE(GameController::ins.get(), nullptr);
  EXPECT_EQ(GameController::ins->levelIndex, n - 1) << "the level played is the one picked";
  // A newcomer's first level opens on its driving hint; Escape puts it away, as Got it does.
  if (!play.shown("Canvas/instructionpnl")) play.holdKey(sb::Key::Escape, sb::PlayHarness::kFrameSeconds);
  ASSERT_TRUE(play.press("Canvas/instructionpnl/BTNOk"));
  play.runSeconds(0.5);
}

TEST(MoreModesJourney, ProfileArmoryAndBikesLeadIntoALevelAndHome) {
  sb::test::TempFolder folder;
  {
    RampRun first(folder.path());
    auto& play = first.play;
    startToHub(first);
    openTile(first, "Profile", "Profile");
    ASSERT_TRUE(play.press("ProfileCanvas/Edit"));
    if (play.shown("ProfileCanvas/ProfilePanel/Tutorial")) {
      ASSERT_TRUE(play.press("ProfileCanvas/ProfilePanel/Tutorial/Ok"));
    }
    ASSERT_TRUE(play.click("ProfileCanvas/ProfilePanel/Name"));
    for (int i = 0; i < 16; ++i) play.holdKey(sb::Key::Backspace, sb::PlayHarness::kFrameSeconds);
    play.typeText("Jo Park\n");
    ASSERT_TRUE(play.press("ProfileCanvas/ProfilePanel/Done"));
    EXPECT_EQ(play.text("ProfileCanvas/Badge/Name"), "Jo Park");
    play.holdKey(sb::Key::Escape, sb::PlayHarness::kFrameSeconds);
    ASSERT_TRUE(play.waitForScene("MainMenu", 1));
  }

  // The next start of the game on the same data folder.
  RampRun run(folder.path());
  auto& play = run.play;
  run.engine.service<sb::Wallet>().setFunds("coins", 1000);
  startToHub(run);
  openTile(run, "Profile", "Profile");
  EXPECT_EQ(play.text("ProfileCanvas/Badge/Name"), "Jo Park");
  EXPECT_EQ(play.text("ProfileCanvas/License/Name"), "Jo Park");
  ASSERT_TRUE(play.press("ProfileCanvas/Back"));
  play.runFrames(2);
  EXPECT_TRUE(play.shown("MainMenuCanvas/MoreModesPanel")) << "back from the profile, the hub is where it was";
  ASSERT_TRUE(play.waitForScene("MainMenu", 1));

  reopenHub(run);
  openTile(run, "Armory", "Armory");
  play.runSeconds(3.1);
  if (play.shown("ArmoryCanvas/BuyPanel")) play.holdKey(sb::Key::Escape, sb::PlayHarness::kFrameSeconds);
  EXPECT_EQ(play.sceneName(), "Armory") << "Escape closes the offers, not the screen";
  ASSERT_TRUE(play.press("ArmoryCanvas/Next"));
  ASSERT_EQ(play.text("ArmoryCanvas/Nameplate/Name"), "Paint Blaster");
  ASSERT_TRUE(play.press("ArmoryCanvas/BuyCard/Select"));  // buys it
  EXPECT_EQ(play.text("ArmoryCanvas/BuyCard/Select/Caption"), "Play");
  EXPECT_EQ(run.engine.service<sb::Wallet>().getFunds("coins"), 200);
  ASSERT_TRUE(play.press("ArmoryCanvas/BuyCard/Select"));  // chooses it and plays
  ASSERT_TRUE(play.waitForScene("LevelSelection", 1));
  EXPECT_EQ(run.engine.prefs().getInt("ActiveWeapon"), 1);
  ASSERT_TRUE(play.press("LevelCanvas/Home"));
  ASSERT_TRUE(play.waitForScene("MainMenu", 1));
  reopenHub(run);
  openTile(run, "Bikes", "BikeSelection");
  play.runSeconds(1.1);
  if (play.shown("Canvas/UnlockOffer")) {
    ASSERT_TRUE(play.press("Canvas/UnlockOffer/NoThanks"));
  }
  ASSERT_TRUE(play.press("Canvas/Play"));
  EXPECT_EQ(run.engine.prefs().getInt("PlayerIndex", -1), 0);
  driveIntoLevel(run, 2);
  play.holdKey(sb::Key::Escape, sb::PlayHarness::kFrameSeconds);
  ASSERT_TRUE(play.shown("Canvas/pnlpause")) << "Escape in a level pauses it";
  ASSERT_TRUE(play.press("Canvas/pnlpause/BTNHome"));
  EXPECT_TRUE(play.waitForScene("MainMenu", 10));
}

}  // namespace
