// The driver screen as a player meets it, through presses, keys and the ad on screen: from the garage's
// Drivers button, buying and choosing a driver, back to the garage; the video that pays; Escape.
#include <gtest/gtest.h>

#include "platform/core/builder.h"
#include "platform/core/engine.h"
#include "platform/harness/play_harness.h"
#include "platform/sdk/ad_sdk.h"
#include "platform/sdk/wallet.h"
#include "platform/store/prefs.h"
#include "scenes/shop_scene.h"
#include "scenes/showcase_scenes.h"
#include "support/instant_ads.h"

namespace {

// The engine is declared before the harness built on it, so it is constructed first and destroyed
// last. Each test gets a fresh pair.
struct DriverGame : ::testing::Test {
  sb::Engine engine;
  sb::PlayHarness play{engine};

  DriverGame() {
    // The ad stays until the player closes it or watches it out.
    sb::test::startWithInstantAds(engine, play,
                                  {{"MainMenu", nullptr},
                                   {"Shop", buildShopScene},
                                   {"ModeSelection", nullptr},
                                   {"DriverSelection", game::buildDriverSelectionScene}},
                                  0);
  }
  // The body of a destructor runs before the members go, so the engine shuts down while the
  // harness still exists.
  ~DriverGame() override { engine.shutdown(); }

  // Switches by build index at once, then runs two frames before the test touches the screen.
  void open(const char* scene) {
    engine.scenes().switchNow(engine.scenes().buildIndexOf(scene));
    play.runFrames(2);
  }
  sb::Wallet& wallet() { return engine.service<sb::Wallet>(); }
  sb::AdSdk& ads() { return engine.service<sb::AdSdk>(); }
  // Escape is held for a single frame, so one call counts as one press and closes one panel.
  void escape() { play.holdKey(sb::Key::Escape, sb::PlayHarness::kFrameSeconds); }
};

TEST_F(DriverGame, FromTheGarageAPlayerBuysAndChoosesADriverAndIsBackInTheGarage) {
  // 800 is exactly Maya's price, the smallest balance that can hire her.
  wallet().setFunds("coins", 800);
  open("Shop");
  ASSERT_TRUE(play.press("Canvas/Garage/Drivers"));
  ASSERT_TRUE(play.waitForScene("DriverSelection", 0.1));
  play.runFrames(1);
  EXPECT_EQ(play.text("Canvas/Nameplate/Name"), "Sam");
  EXPECT_EQ(play.text("Canvas/Nameplate/Price"), "Owned");
  EXPECT_EQ(play.text("Canvas/TopBar/Coins"), "800");

  ASSERT_TRUE(play.press("Canvas/Next"));
  EXPECT_EQ(play.text("Canvas/Nameplate/Name"), "Maya");
  EXPECT_EQ(play.text("Canvas/Nameplate/Price"), "800");
  EXPECT_FALSE(play.shown("Canvas/Play")) << "a driver not owned cannot be chosen";
  ASSERT_TRUE(play.press("Canvas/Buy"));
  ASSERT_TRUE(play.shown("Canvas/pnlBuy")) << "exactly the price is enough";
  EXPECT_EQ(play.text("Canvas/pnlBuy/Question"), "Hire Maya for 800 coins?");
  ASSERT_TRUE(play.press("Canvas/pnlBuy/Yes"));
  EXPECT_EQ(wallet().getFunds("coins"), 0);
  // Ownership is stored under the driver's name, the choice below under an index: Maya is driver
  // 1.
  EXPECT_EQ(engine.prefs().getInt("Driver_Maya"), 1);
  EXPECT_EQ(play.text("Canvas/Nameplate/Price"), "Owned");

  ASSERT_TRUE(play.press("Canvas/Play"));
  EXPECT_EQ(engine.prefs().getInt("DriverIndex"), 1);
  EXPECT_TRUE(play.waitForScene("Shop", 0.1));
}

TEST_F(DriverGame, TheNoticesVideoPaysAThousandCoinsWhenWatchedAndNothingWhenClosedEarly) {
  // 300 is short of Maya's 800, so Buy opens the notice and not the question.
  wallet().setFunds("coins", 300);
  open("DriverSelection");
  ASSERT_TRUE(play.press("Canvas/Next"));
  ASSERT_TRUE(play.press("Canvas/Buy"));
  ASSERT_TRUE(play.shown("Canvas/pnlNotEnoughCoins"));
  play.runFrames(1);  // the video button learns that a video is ready

  ASSERT_TRUE(play.press("Canvas/pnlNotEnoughCoins/WatchVideo"));
  ASSERT_TRUE(ads().overlay()) << "a real video is on screen";
  ads().closeAdEarly();
  // The half second gives a reward that comes late the time to show up in the balance.
  play.runSeconds(0.5);
  EXPECT_EQ(wallet().getFunds("coins"), 300);

  // The notice stays open after a video closed early, so its button can be pressed again.
  ASSERT_TRUE(play.press("Canvas/pnlNotEnoughCoins/WatchVideo")) << "the next video is ready at once";
  ASSERT_TRUE(ads().overlay());
  ads().finishAd();
  play.runSeconds(0.5);
  // 300 plus the reward of 1000; a payment for the first video too would give 2300.
  EXPECT_EQ(wallet().getFunds("coins"), 1300) << "paid once, for the video watched out";
  // The wallet holds the reward already, but the label climbs towards it and needs time to arrive.
  play.runSeconds(2);
  EXPECT_EQ(play.text("Canvas/TopBar/Coins"), "1300") << "the balance counts up to the reward";
  EXPECT_EQ(engine.prefs().getInt("coins"), 1300) << "and the menus' balance follows";

  ASSERT_TRUE(play.press("Canvas/pnlNotEnoughCoins/Ok"));
  ASSERT_TRUE(play.press("Canvas/Buy"));
  // 1300 now covers the price of 800, so the same button leads to the question.
  EXPECT_TRUE(play.shown("Canvas/pnlBuy")) << "the purchase decides on the raised balance";
}

TEST_F(DriverGame, EscapeClosesTheTopmostPanelThenGoesHome) {
  open("DriverSelection");
  ASSERT_TRUE(play.press("Canvas/Next"));
  // No funds are set in this test, so Buy brings up the notice.
  ASSERT_TRUE(play.press("Canvas/Buy"));
  ASSERT_TRUE(play.shown("Canvas/pnlNotEnoughCoins"));
  escape();
  EXPECT_FALSE(play.shown("Canvas/pnlNotEnoughCoins"));
  EXPECT_TRUE(play.shown("Canvas/Buy"));
  ASSERT_TRUE(play.press("Canvas/UnlockAll"));
  ASSERT_TRUE(play.shown("Canvas/UnlockOffer"));
  escape();
  EXPECT_FALSE(play.shown("Canvas/UnlockOffer"));
  EXPECT_EQ(play.sceneName(), "DriverSelection");
  // With no panel left open, the third Escape leaves the screen. It goes to the main menu, not to
  // the garage.
  escape();
  EXPECT_TRUE(play.waitForScene("MainMenu", 0.1));
}

TEST_F(DriverGame, AWatchedUnlockVideoOwnsEveryDriverAndReturnsToTheGarage) {
  open("DriverSelection");
  ASSERT_TRUE(play.press("Canvas/UnlockAll"));
  // The offer's video button gets a frame to learn that a video is ready, like the notice's.
  play.runFrames(1);
  ASSERT_TRUE(play.press("Canvas/UnlockOffer/WatchVideo"));
  ads().finishAd();
  EXPECT_TRUE(play.waitForScene("Shop", 0.5));
  // Sam gets a record as well, though he shows as owned without one being bought.
  for (const char* driver : {"Driver_Sam", "Driver_Maya", "Driver_Omar", "Driver_Lena", "Driver_Theo"})
    EXPECT_EQ(engine.prefs().getInt(driver), 1) << driver;
  // The balance began at 0, so the thousand coins of the other video would show here.
  EXPECT_EQ(wallet().getFunds("coins"), 0) << "the unlock video pays no coins";
}

}  // namespace
