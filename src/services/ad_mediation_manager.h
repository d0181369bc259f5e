// The game's one gateway to the ad service: keeps every full-screen format loaded, banner and MREC, reward event.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/sdk/ad_sdk.h"
#include "services/rewarded_ad_event.h"

// Declares the single ad manager: its ids, its show state and retry counters, the operations that
// can be called by name, and the private handlers the SDK calls back. Other code reaches it
// through the static ins, which is null until a manager wakes, and learns of an earned reward
// through the static event. The handlers come in one group per ad format, and the Load methods
// join the full-screen ones in a cycle of load, show and reload.
class AdMediationManager : public sb::Component {
  SB_COMPONENT(AdMediationManager)
  SB_OPERATIONS(AdMediationManager)
 public:
  // Configuration; left empty, each takes its value from the services settings when the manager wakes.
  std::string SdkKey;
  std::string InterstitialAdUnitId;
  // Also read by adAvailable to ask whether a rewarded ad is ready.
  std::string RewardedAdUnitId;
  std::string RewardedInterstitialAdUnitId;
  std::string BannerAdUnitId;
  std::string MRecAdUnitId;

  // The manager's own record of what it asked the SDK to show, not what the SDK reports.
  bool isBannerShowing = false;
  bool isMRecShowing = false;
  // Consecutive failed loads, one counter per full-screen format; a successful load sets it back
  // to 0.
  int interstitialRetryAttempt = 0;
  int rewardedRetryAttempt = 0;
  int rewardedInterstitialRetryAttempt = 0;

  // Set by the first manager to wake; check get() for null before use, as adAvailable does.
  static sb::Ref<AdMediationManager> ins;
  // Raised for each reward of a rewarded ad when it has listeners, but not for a rewarded
  // interstitial.
  static RewardedAdEvent onRewardedVideoAdCompletedEvent;

  /// Longest wait between retries is 2 to this power, in seconds.
  static constexpr int kMaxRetryExponent = 6;
  /// Seconds to wait before the next load after `attempt` consecutive failures (1, 2, ...).
  static int retryDelaySeconds(int attempt);

  static void declareOperations(sb::OperationBuilder<AdMediationManager>& ops);

  // Keeps one instance across scene loads, destroys a later one and fills the empty ids.
  void awake() override;
  // Begins the SDK start-up; loading follows in OnSdkInitialized.
  void start() override;

  // The three full-screen shows do nothing but log when no ad is ready.
  void ShowInterstitial();
  void ShowRewardedAd();
  void ShowRewardedInterstitialAd();
  void ShowBanner();
  void HideBanner();
  // Shows on the first call, since the flag starts false.
  void ToggleMRecVisibility();

  // Loads, also reached by name from the delayed retries.
  void LoadInterstitial();
  void LoadRewardedAd();
  void LoadRewardedInterstitialAd();

 private:
  sb::AdSdk& sdk() const;
  // Runs when the SDK reports that it is initialized and sets up all five formats.
  void OnSdkInitialized(const sb::SdkConfiguration& configuration);
  void InitializeInterstitialAds();
  void InitializeRewardedAds();
  void InitializeRewardedInterstitialAds();
  void InitializeBannerAds();
  void InitializeMRecAds();
  /// Logs the failure, raises `attempt` and schedules `load` after the back-off delay.
  void retryLater(int& attempt, const char* load, const char* failedLine, const sb::AdError& error);
  // The return type is deduced, so the body has to come before the first use in the source file.
  template <class... A>
  auto bind(void (AdMediationManager::*handler)(A...), const char* name);

  // Handler names are also passed as text to bind(), so a rename has to touch both.
  void OnInterstitialLoadedEvent(const std::string& adUnitId, const sb::AdInfo& info);
  void OnInterstitialFailedEvent(const std::string& adUnitId, const sb::AdError& error);
  void InterstitialFailedToDisplayEvent(const std::string& adUnitId, const sb::AdError& error, const sb::AdInfo& info);
  void OnInterstitialDismissedEvent(const std::string& adUnitId, const sb::AdInfo& info);
  void OnInterstitialRevenuePaidEvent(const std::string& adUnitId, const sb::AdInfo& info);

  void OnRewardedAdLoadedEvent(const std::string& adUnitId, const sb::AdInfo& info);
  void OnRewardedAdFailedEvent(const std::string& adUnitId, const sb::AdError& error);
  void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, const sb::AdError& error, const sb::AdInfo& info);
  void OnRewardedAdDisplayedEvent(const std::string& adUnitId, const sb::AdInfo& info);
  void OnRewardedAdClickedEvent(const std::string& adUnitId, const sb::AdInfo& info);
  void OnRewardedAdDismissedEvent(const std::string& adUnitId, const sb::AdInfo& info);
  void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const sb::AdReward& reward, const sb::AdInfo& info);
  void OnRewardedAdRevenuePaidEvent(const std::string& adUnitId, const sb::AdInfo& info);

  void OnRewardedInterstitialAdLoadedEvent(const std::string& adUnitId, const sb::AdInfo& info);
  void OnRewardedInterstitialAdFailedEvent(const std::string& adUnitId, const sb::AdError& error);
  void OnRewardedInterstitialAdFailedToDisplayEvent(const std::string& adUnitId, const sb::AdError& error,
                                                    const sb::AdInfo& info);
  void OnRewardedInterstitialAdDisplayedEvent(const std::string& adUnitId, const sb::AdInfo& info);
  void OnRewardedInterstitialAdClickedEvent(const std::string& adUnitId, const sb::AdInfo& info);
  void OnRewardedInterstitialAdDismissedEvent(const std::string& adUnitId, const sb::AdInfo& info);
  void OnRewardedInterstitialAdReceivedRewardEvent(const std::string& adUnitId, const sb::AdReward& reward,
                                                   const sb::AdInfo& info);
  void OnRewardedInterstitialAdRevenuePaidEvent(const std::string& adUnitId, const sb::AdInfo& info);

  // The view handlers only log; they neither retry nor reload.
  void OnBannerAdLoadedEvent(const std::string& adUnitId, const sb::AdInfo& info);
  void OnBannerAdFailedEvent(const std::string& adUnitId, const sb::AdError& error);
  void OnBannerAdClickedEvent(const std::string& adUnitId, const sb::AdInfo& info);
  void OnBannerAdRevenuePaidEvent(const std::string& adUnitId, const sb::AdInfo& info);

  void OnMRecAdLoadedEvent(const std::string& adUnitId, const sb::AdInfo& info);
  void OnMRecAdFailedEvent(const std::string& adUnitId, const sb::AdError& error);
  void OnMRecAdClickedEvent(const std::string& adUnitId, const sb::AdInfo& info);
  void OnMRecAdRevenuePaidEvent(const std::string& adUnitId, const sb::AdInfo& info);

  bool removed_ = false;  // a second manager that is on its way out
};
