// The ad manager: back-off, immediate reloads, banner and MREC state, the reward event, one manager per run.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/sdk/ad_sdk.h"
#include "services/ad_mediation_manager.h"
#include "services/services_fixture.h"

namespace {

using sbtest::ServicesFixture;

// Runs the ad manager against a simulated ad SDK whose load and display results can be scripted,
// and checks its log lines, load requests and view state. Each fixture test calls make first,
// which builds the engine, adds the manager, subscribes a reward counter and runs long enough for
// the start-up loads to be answered. Retry delays pass in engine time, so the tests tick frames
// and never wait. The manager instance and the reward event are static and thus shared between
// tests. The script text, such as "fail,ok", becomes a list of outcomes here, and text that does
// not parse fails the test.
std::vector<bool> outcomes(const char* text) {
  std::vector<bool> out;
  EXPECT_TRUE(sb::parseOutcomeSequence(text, out)) << text;
  return out;
}

// The engine and the manager pointer are null until make has run, so no accessor may be used
// before it. Building is left to the tests because each may need different settings, and these
// must be in place before any service is created.
struct ManagerTest : ::testing::Test {
  std::unique_ptr<ServicesFixture> f;
  AdMediationManager* m = nullptr;
  int rewards = 0;
  RewardedAdEvent::Id subscription = 0;

  void make(const std::function<void(sb::ServicesConfig&)>& adjust = {}) {
    f = std::make_unique<ServicesFixture>(adjust);
    m = &sb::build::object(*f->engine, "AdManager").add<AdMediationManager>();
    subscription = AdMediationManager::onRewardedVideoAdCompletedEvent.add([this] { ++rewards; });
    // 0.1 s is six frames of 1/60 s. With the fixture's zero delays that is enough for
    // initialization and the first load answers.
    f->run(0.1);
  }
  // The event is static and outlives this object. Its handler captures this, so leaving it
  // subscribed would let a later raise write to a counter that is gone.
  ~ManagerTest() override { AdMediationManager::onRewardedVideoAdCompletedEvent.remove(subscription); }
  sb::AdSdk& sdk() { return f->engine->service<sb::AdSdk>(); }
  sb::Log& log() { return f->engine->log(); }
};

TEST_F(ManagerTest, StartUpLoadsEveryFormatAndCreatesHiddenViews) {
  make();
  EXPECT_TRUE(log().has("Ad SDK initialized"));
  EXPECT_TRUE(sdk().isAdReady(m->InterstitialAdUnitId));
  EXPECT_TRUE(sdk().isAdReady(m->RewardedAdUnitId));
  EXPECT_TRUE(log().has("Interstitial loaded"));
  EXPECT_TRUE(log().has("Rewarded ad loaded"));
  EXPECT_TRUE(log().has("Rewarded interstitial ad failed to load with error code: InvalidAdUnitId"))
      << "the placeholder id never loads";
  EXPECT_TRUE(log().has("MRec ad failed to load with error code: InvalidAdUnitId"));
  EXPECT_TRUE(log().has("Banner ad loaded"));
  // Asserted, because the following checks read through the pointer.
  ASSERT_NE(sdk().view(m->BannerAdUnitId), nullptr);
  EXPECT_EQ(sdk().view(m->BannerAdUnitId)->position, sb::AdViewPosition::BottomLeft);
  EXPECT_FALSE(sdk().view(m->BannerAdUnitId)->visible);
  EXPECT_EQ(sdk().view(m->MRecAdUnitId)->position, sb::AdViewPosition::BottomCenter);
}

TEST_F(ManagerTest, ConsecutiveLoadFailuresBackOffUpTo64SecondsAndASuccessResetsTheDelay) {
  make([](sb::ServicesConfig& c) {
    // The start-up load and the first six retries fail, the seventh retry succeeds, and the last
    // entry is kept for the reload after the ad has been shown.
    c.ads.loadSequence = outcomes("fail,fail,fail,fail,fail,fail,fail,ok,fail");
    // Only the interstitial may draw from the sequence.
    c.ads.rewardedAdUnitId = c.ads.bannerAdUnitId = "not-an-id";
  });
  const std::string id = m->InterstitialAdUnitId;
  std::vector<double> at;
  int seen = 0;
  // Ticks in steps of 0.05 s and notes the engine time whenever the request count has changed. A
  // time is therefore exact only to about a frame, which is why the gaps are rounded to whole
  // seconds.
  auto watch = [&](double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / 0.05); ++i) {
      f->engine->tick(0.05);
      if (sdk().loadRequests(id) != seen) {
        seen = sdk().loadRequests(id);
        at.push_back(f->engine->time().time());
      }
    }
  };
  seen = sdk().loadRequests(id);
  // The first load was already requested inside make, so it is entered as time 0. The error of at
  // most about 0.1 s disappears in the rounding.
  at.push_back(0);
  // The expected waits add up to 2 + 4 + 8 + 16 + 32 + 64 + 64 = 190 s, so 200 s covers all seven
  // retries. Eight times are recorded with the start-up load.
  watch(200);
  ASSERT_EQ(at.size(), 8u);
  std::vector<long> gaps;
  for (std::size_t i = 1; i < at.size(); ++i) gaps.push_back(std::lround(at[i] - at[i - 1]));
  // The wait doubles with each failure in a row, from 2 s up to 64 s. The seventh failure would
  // give 128 s without the limit and gets 64 s again.
  EXPECT_EQ(gaps, (std::vector<long>{2, 4, 8, 16, 32, 64, 64}));
  EXPECT_EQ(m->interstitialRetryAttempt, 0) << "reset by the success";
  EXPECT_TRUE(log().has("Load failed: NoFill\nRetrying in 64s..."));
  EXPECT_EQ(log().count("Interstitial failed to load with error code: NoFill"), 7u);

  m->ShowInterstitial();
  f->run(0.1);
  sdk().finishAd();
  watch(1);  // dismissed: reloaded at once, and this load fails
  EXPECT_TRUE(log().has("Interstitial dismissed"));
  EXPECT_EQ(m->interstitialRetryAttempt, 1);
  // The last recorded time is the reload made on dismissal. Its retry is due 2 s later, after the
  // one second watched so far and within the three watched next.
  const double failedAt = at.back();
  watch(3);
  EXPECT_EQ(std::lround(at.back() - failedAt), 2) << "the first failure after a success waits 2 s again";
}

TEST_F(ManagerTest, ADisplayFailureReloadsAtOnceAndLeavesTheCounter) {
  make([](sb::ServicesConfig& c) { c.ads.displaySequence = outcomes("fail"); });
  const std::string id = m->InterstitialAdUnitId;
  // Starting from 3 makes both a reset to 0 and an increment to 4 visible.
  m->interstitialRetryAttempt = 3;
  const int before = sdk().loadRequests(id);
  m->ShowInterstitial();
  // One frame only: the reload has to happen together with the display failure. The isInvoking
  // check below confirms that no delayed load is pending as well.
  f->engine->tick(sbtest::kFrame);
  EXPECT_TRUE(log().has("Interstitial failed to display with error code: DisplayFailed"));
  EXPECT_EQ(sdk().loadRequests(id), before + 1);
  EXPECT_FALSE(m->isInvoking("LoadInterstitial"));
  EXPECT_EQ(m->interstitialRetryAttempt, 3);
}

TEST_F(ManagerTest, AShowOfAnAdThatIsNotReadyOnlyLogs) {
  // With no fill, no load succeeds and nothing becomes ready for any of the three formats.
  make([](sb::ServicesConfig& c) { c.ads.fillRate = 0; });
  const int before = sdk().loadRequests(m->RewardedAdUnitId);
  log().clear();
  m->ShowRewardedAd();
  m->ShowInterstitial();
  m->ShowRewardedInterstitialAd();
  EXPECT_EQ(log().count("Ad not ready"), 3u);
  // No frame runs between the two readings, so a pending retry cannot change the count. Any
  // difference would come from the show calls themselves.
  EXPECT_EQ(sdk().loadRequests(m->RewardedAdUnitId), before);
  EXPECT_FALSE(log().has("Showing"));
}

TEST_F(ManagerTest, BannerShowsOnceAndHidingWhatIsHiddenChangesNothing) {
  make();
  m->HideBanner();
  EXPECT_FALSE(m->isBannerShowing);
  EXPECT_FALSE(sdk().view(m->BannerAdUnitId)->visible);
  m->ShowBanner();
  // The repeated call must stop at the manager's own flag, so the SDK counts one show.
  m->ShowBanner();
  EXPECT_TRUE(m->isBannerShowing);
  EXPECT_EQ(sdk().viewShowCount(m->BannerAdUnitId), 1);
  EXPECT_TRUE(sdk().view(m->BannerAdUnitId)->visible);
  m->HideBanner();
  EXPECT_FALSE(sdk().view(m->BannerAdUnitId)->visible);
  m->ToggleMRecVisibility();
  EXPECT_TRUE(m->isMRecShowing);
  EXPECT_TRUE(sdk().view(m->MRecAdUnitId)->visible);
  m->ToggleMRecVisibility();
  EXPECT_FALSE(m->isMRecShowing);
  EXPECT_FALSE(sdk().view(m->MRecAdUnitId)->visible);
}

TEST_F(ManagerTest, OnlyARewardedAdWatchedToTheEndRaisesTheEvent) {
  // Replaces the placeholder id, which never loads, so that the rewarded interstitial can be shown
  // here.
  make([](sb::ServicesConfig& c) { c.ads.rewardedInterstitialAdUnitId = "00aa11bb22cc33dd"; });
  struct Case {
    bool interstitial;  // the rewarded interstitial rather than the rewarded ad
    bool early;
    // How often the event is raised. A rewarded interstitial watched to the end logs its reward
    // but still raises nothing; the event belongs to the plain rewarded ad.
    int rewards;
    const char* line;
  };
  // The order matters: the third case shows the rewarded ad that was loaded again after the first
  // case closed it early.
  for (const Case& c : std::vector<Case>{
           {false, true, 0, "Rewarded ad dismissed"},
           {true, false, 0, "Rewarded interstitial ad received reward"},
           {false, false, 1, "Rewarded ad received reward"},
       }) {
    rewards = 0;
    log().clear();
    if (c.interstitial)
      m->ShowRewardedInterstitialAd();
    else
      m->ShowRewardedAd();
    f->run(0.05);
    ASSERT_TRUE(sdk().overlay()) << c.line;
    if (c.early)
      sdk().closeAdEarly();
    else
      sdk().finishAd();
    f->run(0.05);
    EXPECT_EQ(rewards, c.rewards) << c.line;
    EXPECT_TRUE(log().has(c.line)) << c.line;
    EXPECT_EQ(log().count("Loading..."), 1u) << "reloaded after it was hidden: " << c.line;
  }
}

TEST_F(ManagerTest, ASecondManagerRemovesItselfAndTheFirstKeepsItsAds) {
  make();
  sb::Engine& e = *f->engine;
  const int loads = sdk().loadRequests(m->InterstitialAdUnitId);
  // The next scene brings its own manager, as happens when a scene holding one is entered again.
  // The first manager survives the load, and the newcomer has to go without initializing the SDK
  // or requesting ads.
  e.scenes().setBuildList({{"Next", [](sb::Engine& en) { sb::build::object(en, "AdManager").add<AdMediationManager>(); }}});
  e.scenes().loadScene("Next");
  f->run(0.2);
  EXPECT_EQ(AdMediationManager::ins.get(), m);
  EXPECT_EQ(e.findObjectsOfType<AdMediationManager>().size(), 1u);
  EXPECT_TRUE(sdk().isAdReady(m->InterstitialAdUnitId));
  EXPECT_TRUE(sdk().isAdReady(m->RewardedAdUnitId));
  EXPECT_EQ(sdk().loadRequests(m->InterstitialAdUnitId), loads);
  EXPECT_EQ(log().count("Ad SDK initialized"), 1u);
}

TEST(RewardedAdEventTest, SubscribersThatChangeTheListDuringARaiseLoseNoOne) {
  RewardedAdEvent event;
  std::vector<std::string> heard;
  // Declared ahead of the handlers and captured by reference, because second gets its value only
  // after the first handler has been added.
  RewardedAdEvent::Id first = 0, second = 0;
  first = event.add([&] {
    heard.push_back("first");
    event.remove(first);  // leaves during its own call
    event.add([&] { heard.push_back("late"); });
    event.remove(second);  // and takes the next one with it
  });
  second = event.add([&] { heard.push_back("second"); });
  event.add([&] { heard.push_back("third"); });
  // The first handler removes itself and second, then third is still reached. The handler added
  // during the raise is not called until the next one, so the second raise hears third and then
  // late.
  event.raise();
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "third"}));
  heard.clear();
  event.raise();
  EXPECT_EQ(heard, (std::vector<std::string>{"third", "late"}));
  EXPECT_EQ(event.size(), 2u);
}

TEST(RewardedAdEventTest, AHandlerOfADestroyedOwnerIsSkipped) {
  sb::Engine engine;
  RewardedAdEvent event;
  int calls = 0;
  auto& owner = sb::build::object(engine, "Owner").add<sb::Component>();
  // The reference ties the handler to its owner. Once the owner is destroyed the raise passes the
  // handler over, although nobody removed it.
  event.add([&] { ++calls; }, sb::Ref<sb::Component>(&owner));
  engine.destroyImmediate(owner.object());
  event.raise();
  EXPECT_EQ(calls, 0);
}

}  // namespace
