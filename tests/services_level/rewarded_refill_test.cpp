// The out-of-fuel offer in a real driving level: the watch button, the ad on screen, the gems it pays, and its refusals.
#include <gtest/gtest.h>

#include <cstddef>

#include "services_level/level_services_game.h"

namespace {

using services_level_test::kNoThanks;
using services_level_test::kRefill;
using services_level_test::kRefillButton;
using services_level_test::kWatch;
using services_level_test::LevelServicesGame;

/// Gems one rewarded video pays.
constexpr int kGemsPerVideo = 20;

/// A first-time player past the consent, with the rewarded ad loaded, in day level 1 and out of fuel.
void reachRefillOffer(LevelServicesGame& g, bool waitForAd = true) {
  ASSERT_TRUE(g.passConsent());
  if (waitForAd) {
    ASSERT_TRUE(g.runUntil([&] { return g.rewardedReady(); })) << "the ad manager loads its rewarded ad";
  }
  ASSERT_TRUE(g.openLevel("Baked School Bus", "City_Day", 1));
  ASSERT_TRUE(g.play.press("Canvas/instructionpnl/BTNOk"));
  ASSERT_TRUE(g.gc()->m_IsGameStarted);
  ASSERT_TRUE(g.runOutOfFuel());
  ASSERT_EQ(g.engine.time().timeScale(), 0) << "the offer freezes the game";
}

TEST(RewardedRefill, AVideoWatchedToTheEndPaysGemsAndTheRefillButtonRefuels) {
  LevelServicesGame g;
  reachRefillOffer(g);
  ASSERT_TRUE(g.play.press(kWatch));
  g.play.runFrames(1);
  ASSERT_TRUE(g.ads().overlay().has_value()) << "the rewarded ad is on screen";
  EXPECT_EQ(g.ads().overlay()->format, sb::AdFormat::Rewarded);
  EXPECT_EQ(g.ads().overlay()->adUnitId, AdMediationManager::ins->RewardedAdUnitId);
  // Nothing is paid while the ad plays, however long it plays.
  g.play.runSeconds(3);
  EXPECT_EQ(g.prefs().getInt("Totalgems"), 0);

  g.ads().finishAd();
  g.play.runFrames(2);
  EXPECT_FALSE(g.ads().overlay().has_value());
  EXPECT_EQ(g.prefs().getInt("Totalgems"), kGemsPerVideo);
  EXPECT_EQ(g.gc()->m_totalgems, kGemsPerVideo);
  // The reward pays gems only: the offer stays open, frozen, with an empty tank, until the player picks.
  EXPECT_TRUE(g.play.shown(kRefill));
  EXPECT_EQ(g.engine.time().timeScale(), 0);
  EXPECT_LE(g.gc()->petrollbar->fillAmount, 0);
  EXPECT_FALSE(g.gc()->m_IsLevelFailed);

  ASSERT_TRUE(g.play.press(kRefillButton));
  EXPECT_FALSE(g.play.shown(kRefill));
  EXPECT_EQ(g.engine.time().timeScale(), 1);
  EXPECT_FLOAT_EQ(g.gc()->petrollbar->fillAmount, 1);
  g.play.runSeconds(1);
  EXPECT_FALSE(g.play.shown(kRefill)) << "a full tank is not offered a refill again";
  EXPECT_FALSE(g.gc()->m_IsLevelFailed);
}

TEST(RewardedRefill, AVideoWatchedWhileDrivingStillPaysAndTheNextAdIsLoadedAgain) {
  LevelServicesGame g;
  reachRefillOffer(g);
  ASSERT_TRUE(g.play.press(kWatch));
  g.play.runFrames(1);
  g.ads().finishAd();
  g.play.runFrames(2);
  ASSERT_TRUE(g.play.press(kRefillButton));
  // The manager reloads after every show; a second video, with no offer open, pays again.
  ASSERT_TRUE(g.runUntil([&] { return g.rewardedReady(); }));
  AdMediationManager::ins->ShowRewardedAd();
  g.play.runFrames(1);
  ASSERT_TRUE(g.ads().overlay().has_value());
  g.ads().finishAd();
  g.play.runFrames(2);
  EXPECT_EQ(g.prefs().getInt("Totalgems"), 2 * kGemsPerVideo);
  EXPECT_FALSE(g.play.shown(kRefill));
}

TEST(RewardedRefill, AVideoClosedEarlyPaysNothingAndLeavesTheOfferOpen) {
  LevelServicesGame g;
  reachRefillOffer(g);
  ASSERT_TRUE(g.play.press(kWatch));
  g.play.runFrames(1);
  ASSERT_TRUE(g.ads().overlay().has_value());
  g.ads().closeAdEarly();
  g.play.runFrames(2);
  EXPECT_FALSE(g.ads().overlay().has_value());
  EXPECT_EQ(g.prefs().getInt("Totalgems"), 0);
  EXPECT_TRUE(g.play.shown(kRefill));
  EXPECT_EQ(g.engine.time().timeScale(), 0);

  // The closed ad is replaced, and the player can watch one to the end from the same offer.
  ASSERT_TRUE(g.runUntil([&] { return g.rewardedReady(); }));
  ASSERT_TRUE(g.play.press(kWatch));
  g.play.runFrames(1);
  g.ads().finishAd();
  g.play.runFrames(2);
  EXPECT_EQ(g.prefs().getInt("Totalgems"), kGemsPerVideo);
}

TEST(RewardedRefill, WithNoAdReadyTheWatchButtonShowsNothingAndTheOfferWaits) {
  // Every load fails: the manager keeps retrying and never has an ad to show.
  LevelServicesGame g([](sb::ServicesConfig& c) { c.ads.fillRate = 0; });
  reachRefillOffer(g, false);
  ASSERT_FALSE(g.rewardedReady());
  g.engine.log().clear();
  g.play.press(kWatch);
  g.play.runSeconds(1);
  EXPECT_TRUE(g.engine.log().has("Ad not ready"));
  EXPECT_FALSE(g.ads().overlay().has_value());
  EXPECT_EQ(g.prefs().getInt("Totalgems"), 0);
  EXPECT_TRUE(g.play.shown(kRefill));
  EXPECT_EQ(g.engine.time().timeScale(), 0);
  EXPECT_FALSE(g.gc()->m_IsLevelFailed);

  // The other two choices still work: refusing fails the level, and the offer does not come back.
  ASSERT_TRUE(g.play.press(kNoThanks));
  g.play.runFrames(3);
  EXPECT_TRUE(g.gc()->m_IsLevelFailed);
  EXPECT_TRUE(g.play.shown("Canvas/levelfailpnl"));
  EXPECT_FALSE(g.play.shown(kRefill));
}

TEST(RewardedRefill, ARetriedLevelHearsEachRewardOnce) {
  LevelServicesGame g;
  reachRefillOffer(g);
  const std::size_t listeners = AdMediationManager::onRewardedVideoAdCompletedEvent.size();
  ASSERT_TRUE(g.play.press(kNoThanks));
  ASSERT_TRUE(g.play.shown("Canvas/levelfailpnl"));
  ASSERT_TRUE(g.play.press("Canvas/levelfailpnl/BTNRetry"));
  g.play.runFrames(2);
  ASSERT_NE(g.gc(), nullptr);
  ASSERT_FALSE(g.gc()->m_IsLevelFailed) << "the retry built the level afresh";
  // Only the new level's controller listens: the one of the failed level went with its scene.
  EXPECT_EQ(AdMediationManager::onRewardedVideoAdCompletedEvent.size(), listeners);

  ASSERT_TRUE(g.play.press("Canvas/instructionpnl/BTNOk"));
  ASSERT_TRUE(g.runOutOfFuel());
  ASSERT_TRUE(g.runUntil([&] { return g.rewardedReady(); }));
  ASSERT_TRUE(g.play.press(kWatch));
  g.play.runFrames(1);
  g.ads().finishAd();
  g.play.runFrames(2);
  EXPECT_EQ(g.prefs().getInt("Totalgems"), kGemsPerVideo);
}

TEST(RewardedRefill, TheGemsPanelHidesWhenAVideoPays) {
  LevelServicesGame g;
  reachRefillOffer(g);
  ASSERT_TRUE(g.play.press(kRefillButton));
  // No screen of the level opens the gems panel by itself; open it as a scene would.
  g.gc()->pnlnotgems->setActive(true);
  ASSERT_TRUE(g.play.press("Canvas/pnlnotgems/WatchAd"));
  g.play.runFrames(1);
  ASSERT_TRUE(g.ads().overlay().has_value());
  g.ads().finishAd();
  g.play.runFrames(2);
  EXPECT_FALSE(g.play.shown("Canvas/pnlnotgems"));
  EXPECT_EQ(g.prefs().getInt("Totalgems"), kGemsPerVideo);
}

}  // namespace
