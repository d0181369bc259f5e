// The out-of-fuel offer in a real driving level: a refill bought with gems, the gems panel and its video, the
// offer's own video that fills the tank, and the refusal.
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

/// The offer is answered: the panel closed, the game running on a full tank.
void expectRefuelled(LevelServicesGame& g) {
  EXPECT_FALSE(g.play.shown(kRefill));
  EXPECT_EQ(g.engine.time().timeScale(), 1);
  // Full, less the frames driven since.
  EXPECT_NEAR(g.gc()->petrollbar->fillAmount, 1, 0.001f);
  EXPECT_FALSE(g.gc()->m_IsLevelFailed);
}

/// Still waiting for the player: open, frozen, with an empty tank.
void expectOfferWaiting(LevelServicesGame& g) {
  EXPECT_TRUE(g.play.shown(kRefill));
  EXPECT_EQ(g.engine.time().timeScale(), 0);
  EXPECT_LE(g.gc()->petrollbar->fillAmount, 0);
  EXPECT_FALSE(g.gc()->m_IsLevelFailed);
}

/// Plays the rewarded ad that a press on `button` put on screen to its end.
void watchToTheEnd(LevelServicesGame& g, const char* button) {
  ASSERT_TRUE(g.runUntil([&] { return g.rewardedReady(); }));
  g.play.runFrames(1);  // the button sees the ready ad on its next frame
  ASSERT_TRUE(g.play.press(button));
  g.play.runFrames(1);
  ASSERT_TRUE(g.ads().overlay().has_value()) << "the rewarded ad is on screen";
  g.ads().finishAd();
  g.play.runFrames(2);
}

TEST(RewardedRefill, AVideoWatchedToTheEndOnTheOfferPaysGemsAndFillsTheTank) {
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
  expectOfferWaiting(g);

  g.ads().finishAd();
  g.play.runFrames(2);
  EXPECT_FALSE(g.ads().overlay().has_value());
  EXPECT_EQ(g.prefs().getInt("Totalgems"), kGemsPerVideo);
  EXPECT_EQ(g.gc()->m_totalgems, kGemsPerVideo);
  expectRefuelled(g);
  g.play.runSeconds(1);
  EXPECT_FALSE(g.play.shown(kRefill)) << "a full tank is not offered a refill again";
}

TEST(RewardedRefill, RefillSpendsGemsWhenThePlayerHasEnough) {
  LevelServicesGame g;
  reachRefillOffer(g);
  const int cost = g.gc()->refillGems;
  g.prefs().setInt("Totalgems", cost + 5);
  ASSERT_TRUE(g.play.press(kRefillButton));
  EXPECT_EQ(g.prefs().getInt("Totalgems"), 5);
  EXPECT_FALSE(g.play.shown("Canvas/pnlnotgems"));
  expectRefuelled(g);
}

TEST(RewardedRefill, RefillWithTooFewGemsOpensTheGemsPanelWhoseVideoEarnsThem) {
  LevelServicesGame g;
  reachRefillOffer(g);
  const int cost = g.gc()->refillGems;
  ASSERT_GT(cost, kGemsPerVideo) << "one gems video is not a refill";
  ASSERT_TRUE(g.play.press(kRefillButton));
  EXPECT_TRUE(g.play.shown("Canvas/pnlnotgems"));
  EXPECT_EQ(g.prefs().getInt("Totalgems"), 0) << "nothing is spent";
  expectOfferWaiting(g);

  // The gems panel's video pays gems and closes that panel; only the offer's own video refuels.
  watchToTheEnd(g, "Canvas/pnlnotgems/WatchAd");
  EXPECT_EQ(g.prefs().getInt("Totalgems"), kGemsPerVideo);
  EXPECT_FALSE(g.play.shown("Canvas/pnlnotgems"));
  expectOfferWaiting(g);

  // Still short: the panel comes back, and Escape (its Back) closes it again.
  ASSERT_TRUE(g.play.press(kRefillButton));
  ASSERT_TRUE(g.play.shown("Canvas/pnlnotgems"));
  g.play.holdKey(sb::Key::Escape, sb::PlayHarness::kFrameSeconds);
  EXPECT_FALSE(g.play.shown("Canvas/pnlnotgems"));
  expectOfferWaiting(g);

  ASSERT_TRUE(g.play.press(kRefillButton));
  watchToTheEnd(g, "Canvas/pnlnotgems/WatchAd");
  ASSERT_TRUE(g.play.press(kRefillButton));
  EXPECT_EQ(g.prefs().getInt("Totalgems"), 2 * kGemsPerVideo - cost);
  expectRefuelled(g);
}

TEST(RewardedRefill, AVideoWatchedWhileDrivingStillPaysAndTheNextAdIsLoadedAgain) {
  LevelServicesGame g;
  reachRefillOffer(g);
  watchToTheEnd(g, kWatch);
  expectRefuelled(g);
  // The manager reloads after every show; a second video, with no offer open, pays again and fuels nothing.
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
  expectOfferWaiting(g);

  // The closed ad is replaced, and the player can watch one to the end from the same offer.
  watchToTheEnd(g, kWatch);
  EXPECT_EQ(g.prefs().getInt("Totalgems"), kGemsPerVideo);
  expectRefuelled(g);
}

TEST(RewardedRefill, WithNoAdReadyTheWatchButtonsCannotBePressedAndTheOfferWaits) {
  // Every load fails: the manager keeps retrying and never has an ad to show.
  LevelServicesGame g([](sb::ServicesConfig& c) { c.ads.fillRate = 0; });
  reachRefillOffer(g, false);
  ASSERT_FALSE(g.rewardedReady());
  EXPECT_FALSE(g.play.press(kWatch));
  ASSERT_TRUE(g.play.press(kRefillButton));
  EXPECT_FALSE(g.play.press("Canvas/pnlnotgems/WatchAd"));
  ASSERT_TRUE(g.play.press("Canvas/pnlnotgems/Back"));
  g.play.runSeconds(1);
  EXPECT_FALSE(g.ads().overlay().has_value());
  EXPECT_EQ(g.prefs().getInt("Totalgems"), 0);
  expectOfferWaiting(g);

  // Refusing fails the level and says why; the offer does not come back.
  ASSERT_TRUE(g.play.press(kNoThanks));
  g.play.runFrames(3);
  EXPECT_TRUE(g.gc()->m_IsLevelFailed);
  EXPECT_TRUE(g.play.shown("Canvas/levelfailpnl"));
  EXPECT_EQ(g.play.text("Canvas/levelfailpnl/txtfailreason"), "The bus ran out of fuel.");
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
  watchToTheEnd(g, kWatch);
  EXPECT_EQ(g.prefs().getInt("Totalgems"), kGemsPerVideo);
}

}  // namespace
