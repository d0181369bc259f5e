// The ad manager: start-up order, retries with back-off, and a debug line for every ad event.
#include "services/ad_mediation_manager.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/sdk/services_config.h"

// Runs the ad service from one surviving object: awake() settles which instance stays and fills
// empty ids, start() registers the initialized callback before starting the SDK, and
// OnSdkInitialized then hooks up the formats. Each full-screen format runs a loop of its own:
// load, show on request, and load again once the ad is dismissed or fails to display, while a
// failed load goes through retryLater with a growing delay. SDK events come in through bind(),
// which drops them once the manager is gone. A rewarded ad's reward leaves through the static
// event.
sb::Ref<AdMediationManager> AdMediationManager::ins;
// Static, so listeners need no instance to subscribe and do not depend on which manager survives.
RewardedAdEvent AdMediationManager::onRewardedVideoAdCompletedEvent;

namespace {
std::string code(const sb::AdError& e) { return sb::toString(e.code); }
}  // namespace

// The shift doubles the wait per failure: attempt 1 gives 2 s, 3 gives 8 s, and from 6 on it stays
// at 64 s. The clamp also keeps the shift count in range, since a negative or too large one would
// be undefined.
int AdMediationManager::retryDelaySeconds(int attempt) { return 1 << std::clamp(attempt, 0, kMaxRetryExponent); }

// The three Load names must match the strings that the failure handlers give to retryLater, which
// schedules the loads by name.
void AdMediationManager::declareOperations(sb::OperationBuilder<AdMediationManager>& ops) {
  ops.add("ShowInterstitial", &AdMediationManager::ShowInterstitial)
      .add("ShowRewardedAd", &AdMediationManager::ShowRewardedAd)
      .add("ShowRewardedInterstitialAd", &AdMediationManager::ShowRewardedInterstitialAd)
      .add("ShowBanner", &AdMediationManager::ShowBanner)
      .add("HideBanner", &AdMediationManager::HideBanner)
      .add("ToggleMRecVisibility", &AdMediationManager::ToggleMRecVisibility)
      .add("LoadInterstitial", &AdMediationManager::LoadInterstitial)
      .add("LoadRewardedAd", &AdMediationManager::LoadRewardedAd)
      .add("LoadRewardedInterstitialAd", &AdMediationManager::LoadRewardedInterstitialAd);
}

// Looked up on every call, so no reference to the service is stored here.
sb::AdSdk& AdMediationManager::sdk() const { return engine().service<sb::AdSdk>(); }

// The service keeps its handlers for the whole run; they reach this manager only while it exists.
template <class... A>
auto AdMediationManager::bind(void (AdMediationManager::*handler)(A...), const char* name) {
  // Holds a Ref rather than a raw this, so that a callback arriving after the manager's
  // destruction finds null and does nothing. A is deduced from the handler, which gives the
  // closure the handler's exact parameter list; strings and infos thus pass through by reference.
  return [self = sb::Ref<AdMediationManager>(this), handler, name](A... args) {
    if (AdMediationManager* m = self.get()) sb::guarded(*m, name, [&] { (m->*handler)(args...); });
  };
}

void AdMediationManager::awake() {
  // The first manager to wake wins; a scene that brings another one must not start the SDK a
  // second time.
  if (ins && ins.get() != this) {
    // Tells start() to stay out, should it still run for this object after the destroy request.
    removed_ = true;
    engine().destroy(object());
    return;
  }
  ins = this;
  engine().dontDestroyOnLoad(object());
  const sb::AdSettings& s = engine().service<sb::ServicesSettings>().config().ads;
  // A value set on the component wins; only an empty field is filled. Doing this in awake() has
  // the key and ids ready before start() turns to the SDK.
  auto fill = [](std::string& field, const std::string& setting) {
    if (field.empty()) field = setting;
  };
  fill(SdkKey, s.sdkKey);
  fill(InterstitialAdUnitId, s.interstitialAdUnitId);
  fill(RewardedAdUnitId, s.rewardedAdUnitId);
  fill(RewardedInterstitialAdUnitId, s.rewardedInterstitialAdUnitId);
  fill(BannerAdUnitId, s.bannerAdUnitId);
  fill(MRecAdUnitId, s.mrecAdUnitId);
}

void AdMediationManager::start() {
  if (removed_) return;
  // Set before initialize(), so that the completion is not missed even if it is reported at once.
  sdk().setInitializedCallback(bind(&AdMediationManager::OnSdkInitialized, "OnSdkInitialized"));
  sdk().setSdkKey(SdkKey);
  sdk().initialize();
}

// The start-up requests wait for this point; each Initialize call installs its handlers first and
// then makes the first load or creates the view.
void AdMediationManager::OnSdkInitialized(const sb::SdkConfiguration&) {
  log().info("Ad SDK initialized");
  InitializeInterstitialAds();
  InitializeRewardedAds();
  InitializeRewardedInterstitialAds();
  InitializeBannerAds();
  InitializeMRecAds();
}

// ---- interstitial --------------------------------------------------------------------------

void AdMediationManager::InitializeInterstitialAds() {
  // The handlers go in before the first load, so its result already reaches them.
  auto& c = sdk().callbacks(sb::AdFormat::Interstitial);
  c.onLoaded = bind(&AdMediationManager::OnInterstitialLoadedEvent, "OnInterstitialLoadedEvent");
  c.onLoadFailed = bind(&AdMediationManager::OnInterstitialFailedEvent, "OnInterstitialFailedEvent");
  c.onDisplayFailed = bind(&AdMediationManager::InterstitialFailedToDisplayEvent, "InterstitialFailedToDisplayEvent");
  c.onHidden = bind(&AdMediationManager::OnInterstitialDismissedEvent, "OnInterstitialDismissedEvent");
  c.onRevenuePaid = bind(&AdMediationManager::OnInterstitialRevenuePaidEvent, "OnInterstitialRevenuePaidEvent");
  LoadInterstitial();
}

void AdMediationManager::LoadInterstitial() {
  log().info("Loading...");
  sdk().loadInterstitial(InterstitialAdUnitId);
}

// A request that comes too early is only logged; nothing is queued to show later.
void AdMediationManager::ShowInterstitial() {
  if (sdk().isInterstitialReady(InterstitialAdUnitId)) {
    log().info("Showing");
    sdk().showInterstitial(InterstitialAdUnitId);
  } else {
    log().info("Ad not ready");
  }
}

// Shared by the three full-screen formats, each passing its own counter, so trouble with one does
// not lengthen the waits of another.
void AdMediationManager::retryLater(int& attempt, const char* load, const char* failedLine, const sb::AdError& error) {
  // Raised before the delay is computed, so the first failure waits 2 s, not 1 s.
  ++attempt;
  const int delay = retryDelaySeconds(attempt);
  log().info("Load failed: " + code(error) + "\nRetrying in " + std::to_string(delay) + "s...");
  log().info(failedLine + code(error));
  // If the scheduled load fails too, its failure handler comes back here, and so the chain goes on
  // until a load succeeds.
  invoke(load, static_cast<float>(delay));
}

void AdMediationManager::OnInterstitialLoadedEvent(const std::string&, const sb::AdInfo&) {
  log().info("Loaded");
  log().info("Interstitial loaded");
  // A success ends the run of failures, so the next failure starts again at 2 s.
  interstitialRetryAttempt = 0;
}

void AdMediationManager::OnInterstitialFailedEvent(const std::string&, const sb::AdError& error) {
  retryLater(interstitialRetryAttempt, "LoadInterstitial", "Interstitial failed to load with error code: ", error);
}

// Loads at once without the back-off: the counter follows failed loads, not failed displays.
void AdMediationManager::InterstitialFailedToDisplayEvent(const std::string&, const sb::AdError& error,
                                                          const sb::AdInfo&) {
  log().info("Interstitial failed to display with error code: " + code(error));
  LoadInterstitial();
}

// Fetches the replacement as soon as the shown ad closes, so that it has time to load before the
// next show.
void AdMediationManager::OnInterstitialDismissedEvent(const std::string&, const sb::AdInfo&) {
  log().info("Interstitial dismissed");
  LoadInterstitial();
}

void AdMediationManager::OnInterstitialRevenuePaidEvent(const std::string&, const sb::AdInfo&) {
  log().info("Interstitial revenue paid");
}

// ---- rewarded ------------------------------------------------------------------------------

void AdMediationManager::InitializeRewardedAds() {
  // Beyond the interstitial's set, this format also handles displayed, clicked and reward events;
  // the reward one is passed on to the game.
  auto& c = sdk().callbacks(sb::AdFormat::Rewarded);
  c.onLoaded = bind(&AdMediationManager::OnRewardedAdLoadedEvent, "OnRewardedAdLoadedEvent");
  c.onLoadFailed = bind(&AdMediationManager::OnRewardedAdFailedEvent, "OnRewardedAdFailedEvent");
  c.onDisplayFailed = bind(&AdMediationManager::OnRewardedAdFailedToDisplayEvent, "OnRewardedAdFailedToDisplayEvent");
  c.onDisplayed = bind(&AdMediationManager::OnRewardedAdDisplayedEvent, "OnRewardedAdDisplayedEvent");
  c.onClicked = bind(&AdMediationManager::OnRewardedAdClickedEvent, "OnRewardedAdClickedEvent");
  c.onHidden = bind(&AdMediationManager::OnRewardedAdDismissedEvent, "OnRewardedAdDismissedEvent");
  c.onReceivedReward = bind(&AdMediationManager::OnRewardedAdReceivedRewardEvent, "OnRewardedAdReceivedRewardEvent");
  c.onRevenuePaid = bind(&AdMediationManager::OnRewardedAdRevenuePaidEvent, "OnRewardedAdRevenuePaidEvent");
  LoadRewardedAd();
}

void AdMediationManager::LoadRewardedAd() {
  log().info("Loading...");
  sdk().loadRewardedAd(RewardedAdUnitId);
}

// Showing pays nothing by itself; listeners hear of a reward through
// OnRewardedAdReceivedRewardEvent.
void AdMediationManager::ShowRewardedAd() {
  if (sdk().isRewardedAdReady(RewardedAdUnitId)) {
    log().info("Showing");
    sdk().showRewardedAd(RewardedAdUnitId);
  } else {
    log().info("Ad not ready");
  }
}

void AdMediationManager::OnRewardedAdLoadedEvent(const std::string&, const sb::AdInfo&) {
  log().info("Loaded");
  log().info("Rewarded ad loaded");
  rewardedRetryAttempt = 0;
}

void AdMediationManager::OnRewardedAdFailedEvent(const std::string&, const sb::AdError& error) {
  retryLater(rewardedRetryAttempt, "LoadRewardedAd", "Rewarded ad failed to load with error code: ", error);
}

void AdMediationManager::OnRewardedAdFailedToDisplayEvent(const std::string&, const sb::AdError& error,
                                                          const sb::AdInfo&) {
  log().info("Rewarded ad failed to display with error code: " + code(error));
  LoadRewardedAd();
}

void AdMediationManager::OnRewardedAdDisplayedEvent(const std::string&, const sb::AdInfo&) {
  log().info("Rewarded ad displayed");
}

void AdMediationManager::OnRewardedAdClickedEvent(const std::string&, const sb::AdInfo&) {
  log().info("Rewarded ad clicked");
}

// Reloads whether or not a reward was earned; the reward has its own callback.
void AdMediationManager::OnRewardedAdDismissedEvent(const std::string&, const sb::AdInfo&) {
  log().info("Rewarded ad dismissed");
  LoadRewardedAd();
}

void AdMediationManager::OnRewardedAdReceivedRewardEvent(const std::string&, const sb::AdReward&, const sb::AdInfo&) {
  // Raised only when someone listens; the SDK's reward data is not passed on, so listeners must
  // know themselves what to pay.
  if (!onRewardedVideoAdCompletedEvent.empty()) onRewardedVideoAdCompletedEvent.raise();
  log().info("Rewarded ad received reward");
}

void AdMediationManager::OnRewardedAdRevenuePaidEvent(const std::string&, const sb::AdInfo&) {
  log().info("Rewarded ad revenue paid");
}

// ---- rewarded interstitial -----------------------------------------------------------------

void AdMediationManager::InitializeRewardedInterstitialAds() {
  // Callbacks are kept per format, so these do not replace the rewarded ones.
  auto& c = sdk().callbacks(sb::AdFormat::RewardedInterstitial);
  c.onLoaded = bind(&AdMediationManager::OnRewardedInterstitialAdLoadedEvent, "OnRewardedInterstitialAdLoadedEvent");
  c.onLoadFailed = bind(&AdMediationManager::OnRewardedInterstitialAdFailedEvent, "OnRewardedInterstitialAdFailedEvent");
  c.onDisplayFailed = bind(&AdMediationManager::OnRewardedInterstitialAdFailedToDisplayEvent,
                           "OnRewardedInterstitialAdFailedToDisplayEvent");
  c.onDisplayed =
      bind(&AdMediationManager::OnRewardedInterstitialAdDisplayedEvent, "OnRewardedInterstitialAdDisplayedEvent");
  c.onClicked = bind(&AdMediationManager::OnRewardedInterstitialAdClickedEvent, "OnRewardedInterstitialAdClickedEvent");
  c.onHidden =
      bind(&AdMediationManager::OnRewardedInterstitialAdDismissedEvent, "OnRewardedInterstitialAdDismissedEvent");
  c.onReceivedReward = bind(&AdMediationManager::OnRewardedInterstitialAdReceivedRewardEvent,
                            "OnRewardedInterstitialAdReceivedRewardEvent");
  c.onRevenuePaid =
      bind(&AdMediationManager::OnRewardedInterstitialAdRevenuePaidEvent, "OnRewardedInterstitialAdRevenuePaidEvent");
  LoadRewardedInterstitialAd();
}

void AdMediationManager::LoadRewardedInterstitialAd() {
  log().info("Loading...");
  sdk().loadRewardedInterstitialAd(RewardedInterstitialAdUnitId);
}

void AdMediationManager::ShowRewardedInterstitialAd() {
  if (sdk().isRewardedInterstitialAdReady(RewardedInterstitialAdUnitId)) {
    log().info("Showing");
    sdk().showRewardedInterstitialAd(RewardedInterstitialAdUnitId);
  } else {
    log().info("Ad not ready");
  }
}

void AdMediationManager::OnRewardedInterstitialAdLoadedEvent(const std::string&, const sb::AdInfo&) {
  log().info("Loaded");
  log().info("Rewarded interstitial ad loaded");
  rewardedInterstitialRetryAttempt = 0;
}

void AdMediationManager::OnRewardedInterstitialAdFailedEvent(const std::string&, const sb::AdError& error) {
  retryLater(rewardedInterstitialRetryAttempt, "LoadRewardedInterstitialAd",
             "Rewarded interstitial ad failed to load with error code: ", error);
}

// As with the other two full-screen formats, goes straight to a new load and leaves the retry
// counter as it was.
void AdMediationManager::OnRewardedInterstitialAdFailedToDisplayEvent(const std::string&, const sb::AdError& error,
                                                                      const sb::AdInfo&) {
  log().info("Rewarded interstitial ad failed to display with error code: " + code(error));
  LoadRewardedInterstitialAd();
}

void AdMediationManager::OnRewardedInterstitialAdDisplayedEvent(const std::string&, const sb::AdInfo&) {
  log().info("Rewarded interstitial ad displayed");
}

void AdMediationManager::OnRewardedInterstitialAdClickedEvent(const std::string&, const sb::AdInfo&) {
  log().info("Rewarded interstitial ad clicked");
}

void AdMediationManager::OnRewardedInterstitialAdDismissedEvent(const std::string&, const sb::AdInfo&) {
  log().info("Rewarded interstitial ad dismissed");
  LoadRewardedInterstitialAd();
}

// Only logs: the game's reward event is raised by the plain rewarded format, not here.
void AdMediationManager::OnRewardedInterstitialAdReceivedRewardEvent(const std::string&, const sb::AdReward&,
                                                                     const sb::AdInfo&) {
  log().info("Rewarded interstitial ad received reward");
}

void AdMediationManager::OnRewardedInterstitialAdRevenuePaidEvent(const std::string&, const sb::AdInfo&) {
  log().info("Rewarded interstitial ad revenue paid");
}

// ---- banner and MREC -----------------------------------------------------------------------

void AdMediationManager::InitializeBannerAds() {
  // No displayed or hidden handler is set for the two view formats; the isBannerShowing and
  // isMRecShowing flags keep track instead.
  auto& c = sdk().viewCallbacks(sb::AdFormat::Banner);
  c.onLoaded = bind(&AdMediationManager::OnBannerAdLoadedEvent, "OnBannerAdLoadedEvent");
  c.onLoadFailed = bind(&AdMediationManager::OnBannerAdFailedEvent, "OnBannerAdFailedEvent");
  c.onClicked = bind(&AdMediationManager::OnBannerAdClickedEvent, "OnBannerAdClickedEvent");
  c.onRevenuePaid = bind(&AdMediationManager::OnBannerAdRevenuePaidEvent, "OnBannerAdRevenuePaidEvent");
  // Created once here; ShowBanner and HideBanner then only change its visibility.
  sdk().createBanner(BannerAdUnitId, sb::AdViewPosition::BottomLeft);
}

void AdMediationManager::InitializeMRecAds() {
  auto& c = sdk().viewCallbacks(sb::AdFormat::MRec);
  c.onLoaded = bind(&AdMediationManager::OnMRecAdLoadedEvent, "OnMRecAdLoadedEvent");
  c.onLoadFailed = bind(&AdMediationManager::OnMRecAdFailedEvent, "OnMRecAdFailedEvent");
  c.onClicked = bind(&AdMediationManager::OnMRecAdClickedEvent, "OnMRecAdClickedEvent");
  c.onRevenuePaid = bind(&AdMediationManager::OnMRecAdRevenuePaidEvent, "OnMRecAdRevenuePaidEvent");
  sdk().createMRec(MRecAdUnitId, sb::AdViewPosition::BottomCenter);
}

// The flag absorbs repeated calls: only a change from hidden to shown reaches the SDK.
void AdMediationManager::ShowBanner() {
  if (isBannerShowing) return;
  sdk().showBanner(BannerAdUnitId);
  isBannerShowing = true;
}

void AdMediationManager::HideBanner() {
  if (!isBannerShowing) return;
  sdk().hideBanner(BannerAdUnitId);
  isBannerShowing = false;
}

// Flips by the flag, not by the SDK's state, so the first call shows and the second hides.
void AdMediationManager::ToggleMRecVisibility() {
  if (isMRecShowing)
    sdk().hideMRec(MRecAdUnitId);
  else
    sdk().showMRec(MRecAdUnitId);
  isMRecShowing = !isMRecShowing;
}

void AdMediationManager::OnBannerAdLoadedEvent(const std::string&, const sb::AdInfo&) { log().info("Banner ad loaded"); }
// Only logs: unlike the full-screen formats, the views get no retry from this manager.
void AdMediationManager::OnBannerAdFailedEvent(const std::string&, const sb::AdError& error) {
  log().info("Banner ad failed to load with error code: " + code(error));
}
void AdMediationManager::OnBannerAdClickedEvent(const std::string&, const sb::AdInfo&) { log().info("Banner ad clicked"); }
void AdMediationManager::OnBannerAdRevenuePaidEvent(const std::string&, const sb::AdInfo&) {
  log().info("Banner ad revenue paid");
}

void AdMediationManager::OnMRecAdLoadedEvent(const std::string&, const sb::AdInfo&) { log().info("MRec ad loaded"); }
void AdMediationManager::OnMRecAdFailedEvent(const std::string&, const sb::AdError& error) {
  log().info("MRec ad failed to load with error code: " + code(error));
}
void AdMediationManager::OnMRecAdClickedEvent(const std::string&, const sb::AdInfo&) { log().info("MRec ad clicked"); }
void AdMediationManager::OnMRecAdRevenuePaidEvent(const std::string&, const sb::AdInfo&) {
  log().info("MRec ad revenue paid");
}
