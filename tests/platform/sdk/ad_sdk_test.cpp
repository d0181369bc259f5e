// The simulated ad service: outcome sequences, the overlay, rewards, views, malformed settings and determinism.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/sdk/ad_sdk.h"

namespace sb {
namespace {

// Drives the simulated ad service frame by frame and compares the order of its callbacks with an
// expected list. The fixture holds the settings, passes them to the service in start(), and has
// handlers for the three fullscreen formats append a line to one shared trail. Tests then load,
// show and end ads, running frames between the steps because outcomes are delivered as the engine
// ticks. Banner and MRec views have their own callbacks and are recorded separately. The last test
// leaves the fixture aside and builds a fresh engine per run to compare outcomes by seed.
constexpr double kFrame = 1.0 / 60;

struct AdSdkTest : ::testing::Test {
  Engine engine;
  AdSdk& ads = engine.service<AdSdk>();
  std::vector<std::string> trail;
  // A test edits these before start(), since that is where they are handed to the service.
  AdSettings settings;

  AdSdkTest() {
    settings.initDelaySeconds = 0.1;
    settings.loadLatencySeconds = 0.2;
    // With no duration set, an ad is still showing after a few frames, which lets a test choose
    // between finishAd() and closeAdEarly().
    settings.adDurationSeconds = 0;
  }
  // Handlers are registered before initialize(), so no outcome can arrive unrecorded. The 0.2
  // seconds run here outlast the 0.1 second init delay set in the constructor.
  void start() {
    ads.configure(settings);
    for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::RewardedInterstitial}) {
      auto& c = ads.callbacks(f);
      // The prefix is captured by value in the handlers below, because this string is gone after
      // each pass of the loop while the handlers live on.
      const std::string p = toString(f) + std::string(" ");
      c.onLoaded = [this, p](const std::string&, const AdInfo&) { trail.push_back(p + "loaded"); };
      c.onLoadFailed = [this, p](const std::string&, const AdError& e) { trail.push_back(p + "failed " + toString(e.code)); };
      c.onDisplayed = [this, p](const std::string&, const AdInfo&) { trail.push_back(p + "displayed"); };
      c.onDisplayFailed = [this, p](const std::string&, const AdError& e, const AdInfo&) {
        trail.push_back(p + "display failed " + toString(e.code));
      };
      c.onHidden = [this, p](const std::string&, const AdInfo&) { trail.push_back(p + "hidden"); };
      c.onReceivedReward = [this, p](const std::string&, const AdReward&, const AdInfo&) { trail.push_back(p + "reward"); };
      c.onRevenuePaid = [this, p](const std::string&, const AdInfo&) { trail.push_back(p + "revenue"); };
    }
    ads.setSdkKey(settings.sdkKey);
    ads.initialize();
    run(0.2);
    ASSERT_TRUE(ads.isInitialized());
  }
  // Turns seconds into whole frames, rounding to the nearest so that floating-point error cannot
  // drop one: 0.2 gives 12 frames, 0.15 gives 9 and 0.05 gives 3.
  void run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) engine.tick(kFrame);
  }
  // Runs 18 frames, past the 12 that the 0.2 second latency takes, so the outcome is in the trail
  // on return.
  void loadAndWait(AdFormat f, const std::string& id) {
    ads.loadAd(f, id);
    run(0.3);
  }
};

TEST_F(AdSdkTest, LoadsFollowTheConfiguredSequenceThenTheFillRate) {
  ASSERT_TRUE(parseOutcomeSequence("fail,fail,ok", settings.loadSequence));
  // A fill rate of 0 makes a load fail once the sequence is used up. The missing fourth line in
  // the trail therefore shows that the last load was ignored and did not fall through to the fill
  // rate.
  settings.fillRate = 0;
  settings.loadErrorCode = "NetworkTimeout";
  start();
  const std::string id = settings.interstitialAdUnitId;
  for (int i = 0; i < 4; ++i) loadAndWait(AdFormat::Interstitial, id);
  EXPECT_EQ(trail, (std::vector<std::string>{"interstitial failed NetworkTimeout", "interstitial failed NetworkTimeout",
                                             "interstitial loaded"}))
      << "a load of a loaded ad is ignored";
  EXPECT_TRUE(ads.isAdReady(id));
  // The ignored load is not counted as a request either: four calls, three requests.
  EXPECT_EQ(ads.loadRequests(id), 3);
}

TEST_F(AdSdkTest, LoadOutcomeArrivesAfterTheLatencyInRealTimeEvenWhenPaused) {
  start();
  // Stops scaled game time, so the load can complete only if its latency is measured in real time.
  engine.time().setTimeScale(0);
  ads.loadAd(AdFormat::Rewarded, settings.rewardedAdUnitId);
  // Nine frames fall short of the 12 that the latency needs; the six run afterwards bring the
  // total to 15.
  run(0.15);
  EXPECT_FALSE(ads.isAdReady(settings.rewardedAdUnitId));
  run(0.1);
  EXPECT_TRUE(ads.isAdReady(settings.rewardedAdUnitId));
}

TEST_F(AdSdkTest, RewardIsGrantedOnlyWhenARewardedFormatIsWatchedToTheEnd) {
  start();
  struct Case {
    AdFormat format;
    std::string id;
    bool early;
    std::vector<std::string> expected;
  };
  const std::string i = "interstitial ", r = "rewarded ", ri = "rewarded interstitial ";
  // The default id for this format is malformed and would fail to load, so a well-formed one is
  // put in its place. The cases pass it straight to loadAd() and showAd().
  settings.rewardedInterstitialAdUnitId = "0123456789abcdef";
  const std::vector<Case> cases = {
      {AdFormat::Interstitial, settings.interstitialAdUnitId, false, {i + "displayed", i + "revenue", i + "hidden"}},
      {AdFormat::Rewarded, settings.rewardedAdUnitId, false, {r + "displayed", r + "revenue", r + "reward", r + "hidden"}},
      {AdFormat::Rewarded, settings.rewardedAdUnitId, true, {r + "displayed", r + "revenue", r + "hidden"}},
      {AdFormat::RewardedInterstitial, settings.rewardedInterstitialAdUnitId, false,
       {ri + "displayed", ri + "revenue", ri + "reward", ri + "hidden"}},
  };
  for (const Case& c : cases) {
    loadAndWait(c.format, c.id);
    // Drops the "loaded" line, leaving only what showing the ad produces.
    trail.clear();
    ads.showAd(c.id);
    // Lets the display and revenue callbacks arrive before the ad is ended. Revenue is paid on
    // display, so it appears in the early-close case too, while the reward does not.
    run(0.05);
    ASSERT_TRUE(ads.overlay()) << c.id;
    if (c.early)
      ads.closeAdEarly();
    else
      ads.finishAd();
    run(0.05);
    EXPECT_EQ(trail, c.expected) << c.id << (c.early ? " closed early" : "");
    EXPECT_FALSE(ads.overlay());
    EXPECT_FALSE(ads.isAdReady(c.id)) << "a shown ad is used up";
  }
}

TEST_F(AdSdkTest, HeadlessAdFinishesByItselfAfterItsDuration) {
  settings.adDurationSeconds = 1.0;
  start();
  loadAndWait(AdFormat::Rewarded, settings.rewardedAdUnitId);
  trail.clear();
  ads.showAd(settings.rewardedAdUnitId);
  // 54 frames are short of the 60 that a one second ad lasts; the next 12 carry it past the end
  // with no call to finishAd().
  run(0.9);
  EXPECT_TRUE(ads.overlay());
  run(0.2);
  EXPECT_FALSE(ads.overlay());
  EXPECT_EQ(trail.back(), "rewarded hidden");
  // The reward comes before the hidden callback, so a game can rely on it being granted by the
  // time the ad is gone.
  EXPECT_EQ(trail[trail.size() - 2], "rewarded reward");
}

TEST_F(AdSdkTest, DisplayFailuresAndShowsThatCannotHappenReportTheirCode) {
  // One entry fails the first display only. Later displays succeed, which the last part of this
  // test needs in order to have an ad on screen.
  ASSERT_TRUE(parseOutcomeSequence("fail", settings.displaySequence));
  start();
  const std::string id = settings.interstitialAdUnitId;
  ads.showAd(id);  // never loaded: unknown unit, only logged
  EXPECT_TRUE(engine.log().contains("unknown ad unit"));
  loadAndWait(AdFormat::Interstitial, id);
  ads.showAd(id);  // the configured failure
  run(0.05);
  ads.showAd(id);  // used up by the failure
  run(0.05);
  EXPECT_EQ(trail, (std::vector<std::string>{"interstitial loaded", "interstitial display failed DisplayFailed",
                                             "interstitial display failed FullscreenAdNotReady"}));
  // Both ads are loaded before either is shown, so the second show is refused because another ad
  // is up and not because its own ad is not ready.
  loadAndWait(AdFormat::Interstitial, id);
  loadAndWait(AdFormat::Rewarded, settings.rewardedAdUnitId);
  ads.showAd(id);
  ads.showAd(settings.rewardedAdUnitId);
  run(0.05);
  EXPECT_EQ(trail.back(), "rewarded display failed FullscreenAdAlreadyShowing");
}

TEST_F(AdSdkTest, MalformedIdsNeverLoadAndAreLoggedOnce) {
  start();
  const std::string placeholder = settings.rewardedInterstitialAdUnitId;
  loadAndWait(AdFormat::RewardedInterstitial, placeholder);
  loadAndWait(AdFormat::RewardedInterstitial, placeholder);
  EXPECT_EQ(trail, (std::vector<std::string>{"rewarded interstitial failed InvalidAdUnitId",
                                             "rewarded interstitial failed InvalidAdUnitId"}));
  std::size_t warnings = 0;
  // Adds one for each log line that contains the id. Both loads report a failure to the callback,
  // but the text is logged a single time.
  for (const auto& l : engine.log().lines()) warnings += l.text.find(placeholder) != std::string::npos;
  EXPECT_EQ(warnings, 1u);
}

TEST_F(AdSdkTest, AMalformedKeyIsLoggedWithoutItsTextAndAdsDoNotLoad) {
  settings.sdkKey = "short-secret-key";
  start();
  // The log gives the length of the key and not the key itself, so a secret does not end up in a
  // log file. start() still sees isInitialized() as true with this key; the loads are what fail.
  EXPECT_TRUE(engine.log().contains("SDK key is malformed (16 characters"));
  EXPECT_FALSE(engine.log().contains("short-secret-key"));
  loadAndWait(AdFormat::Interstitial, settings.interstitialAdUnitId);
  EXPECT_EQ(trail, std::vector<std::string>{"interstitial failed SdkNotInitialized"});
}

TEST_F(AdSdkTest, AThrowingHandlerIsContainedAndLogged) {
  start();
  // Replaces the recording handler that start() installed. The exception must stop inside the
  // service, and the ad stays ready because its load had already succeeded.
  ads.callbacks(AdFormat::Interstitial).onLoaded = [](const std::string&, const AdInfo&) {
    throw std::runtime_error("boom");
  };
  loadAndWait(AdFormat::Interstitial, settings.interstitialAdUnitId);
  EXPECT_TRUE(engine.log().contains("loaded handler failed: boom"));
  EXPECT_TRUE(ads.isAdReady(settings.interstitialAdUnitId));
}

TEST_F(AdSdkTest, ViewsLoadShowOnceAndReportTaps) {
  start();
  std::vector<std::string> views;
  auto& b = ads.viewCallbacks(AdFormat::Banner);
  b.onLoaded = [&](const std::string&, const AdInfo&) { views.push_back("loaded"); };
  b.onRevenuePaid = [&](const std::string&, const AdInfo&) { views.push_back("revenue"); };
  b.onClicked = [&](const std::string&, const AdInfo&) { views.push_back("clicked"); };
  ads.viewCallbacks(AdFormat::MRec).onLoadFailed = [&](const std::string&, const AdError& e) {
    views.push_back(std::string("mrec ") + toString(e.code));
  };
  const std::string banner = settings.bannerAdUnitId;
  ads.createBanner(banner, AdViewPosition::BottomLeft);
  // The default MRec id is malformed, so this view reports a load failure while the banner loads.
  ads.createMRec(settings.mrecAdUnitId, AdViewPosition::BottomCenter);
  ASSERT_NE(ads.view(banner), nullptr);
  EXPECT_FALSE(ads.view(banner)->visible) << "a created view stays hidden";
  run(0.3);
  ads.showBanner(banner);
  // Showing a view that is already visible changes nothing: the count stays at 1 and revenue is
  // paid once.
  ads.showBanner(banner);
  ads.clickView(banner);
  run(0.05);
  EXPECT_EQ(ads.viewShowCount(banner), 1);
  EXPECT_EQ(views, (std::vector<std::string>{"loaded", "mrec InvalidAdUnitId", "revenue", "clicked"}));
  ads.hideBanner(banner);
  EXPECT_FALSE(ads.view(banner)->visible);
  ads.clickView(banner);
  run(0.05);
  EXPECT_EQ(views.back(), "clicked");
  EXPECT_EQ(views.size(), 4u) << "a hidden view takes no taps";
}

TEST(AdSdkDeterminism, TheSameSeedGivesTheSameOutcomes) {
  // Builds a new engine on each call, so the seed is the only thing that differs between runs. The
  // result has an 'o' for a load that succeeded and an 'x' for one that failed.
  auto outcomes = [](std::uint64_t seed) {
    EngineDef def;
    def.seed = seed;
    Engine engine(def);
    AdSdk& ads = engine.service<AdSdk>();
    AdSettings s;
    s.fillRate = 0.5;
    s.initDelaySeconds = 0;
    // With both delays at zero, a single tick is enough to deliver each outcome.
    s.loadLatencySeconds = 0;
    ads.configure(s);
    std::string out;
    ads.callbacks(AdFormat::Interstitial).onLoaded = [&](const std::string&, const AdInfo&) { out += 'o'; };
    ads.callbacks(AdFormat::Interstitial).onLoadFailed = [&](const std::string&, const AdError&) { out += 'x'; };
    // A show after a failed load ends up here. It adds no letter, so the string records loads
    // alone.
    ads.callbacks(AdFormat::Interstitial).onDisplayFailed = [&](const std::string&, const AdError&, const AdInfo&) {};
    ads.setSdkKey(s.sdkKey);
    ads.initialize();
    engine.tick(kFrame);
    for (int i = 0; i < 40; ++i) {
      ads.loadAd(AdFormat::Interstitial, s.interstitialAdUnitId);
      engine.tick(kFrame);
      // Showing and closing uses up a loaded ad. If it stayed ready, the next load would be
      // ignored and add no letter.
      ads.showAd(s.interstitialAdUnitId);
      ads.closeAdEarly();
      engine.tick(kFrame);
    }
    return out;
  };
  const std::string a = outcomes(7);
  EXPECT_EQ(a, outcomes(7));
  EXPECT_NE(a, outcomes(8));
  EXPECT_NE(a.find('o'), std::string::npos);
  EXPECT_NE(a.find('x'), std::string::npos);
}

}  // namespace
}  // namespace sb
