// The bike screen as a player meets it: the unlock offer a second in, buying a bike, Play to the level list.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/harness/play_harness.h"
#include "platform/sdk/wallet.h"
#include "platform/store/prefs.h"
#include "scenes/showcase_scenes.h"

namespace {

// Plays the bike screen through its canvas with a real wallet and stored preferences, first as a
// buyer and then as someone backing out. Both tests must let the offer appear after one second and
// close it before anything behind it responds. Time is stepped by the harness, so the checks sit
// just before and just after that moment.
TEST(BikeSelectionScene, OffersTheUnlockThenSellsABikeAndPlaysIt) {
  sb::Engine engine;
  sb::PlayHarness play{engine};
  engine.scenes().setBuildList({{"MainMenu", nullptr},
                                {"Shop", nullptr},
                                {"LevelSelection", nullptr},
                                {"BikeSelection", game::buildBikeSelectionScene}});
  // The Ranger takes 2000 of these, leaving 500.
  engine.service<sb::Wallet>().setFunds("coins", 2500);
  engine.scenes().switchNow(engine.scenes().buildIndexOf("BikeSelection"));
  play.runSeconds(0.9);
  EXPECT_FALSE(play.shown("Canvas/UnlockOffer"));
  // 0.9 + 0.2 = 1.1 seconds in all, just past the offer's moment.
  play.runSeconds(0.2);
  ASSERT_TRUE(play.shown("Canvas/UnlockOffer"));
  EXPECT_FALSE(play.press("Canvas/Next")) << "the offer covers the screen";
  ASSERT_TRUE(play.press("Canvas/UnlockOffer/NoThanks"));

  ASSERT_TRUE(play.press("Canvas/Next"));
  EXPECT_EQ(play.text("Canvas/Nameplate/Name"), "Ranger");
  ASSERT_TRUE(play.press("Canvas/Buy"));
  ASSERT_TRUE(play.press("Canvas/pnlBuy/Yes"));
  EXPECT_EQ(engine.service<sb::Wallet>().getFunds("coins"), 500);
  EXPECT_EQ(engine.prefs().getInt("Bike_Ranger"), 1);
  ASSERT_TRUE(play.press("Canvas/Play"));
  // One Next from the first bike gives index 1, the bike just bought.
  EXPECT_EQ(engine.prefs().getInt("PlayerIndex"), 1);
  EXPECT_TRUE(play.waitForScene("LevelSelection", 0.1));
  engine.shutdown();
}

TEST(BikeSelectionScene, EscapeClosesTheOfferThenGoesHome) {
  sb::Engine engine;
  sb::PlayHarness play{engine};
  engine.scenes().setBuildList({{"MainMenu", nullptr}, {"BikeSelection", game::buildBikeSelectionScene}});
  // Index 1 is BikeSelection, the second entry of the list above.
  engine.scenes().switchNow(1);
  play.runSeconds(1.1);
  ASSERT_TRUE(play.shown("Canvas/UnlockOffer"));
  play.holdKey(sb::Key::Escape, sb::PlayHarness::kFrameSeconds);
  EXPECT_FALSE(play.shown("Canvas/UnlockOffer"));
  EXPECT_EQ(play.sceneName(), "BikeSelection");
  // A separate press: the first was used up by the offer, so only this one leaves the screen.
  play.holdKey(sb::Key::Escape, sb::PlayHarness::kFrameSeconds);
  EXPECT_TRUE(play.waitForScene("MainMenu", 0.1));
  engine.shutdown();
}

}  // namespace
