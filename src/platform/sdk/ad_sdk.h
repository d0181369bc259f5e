// The ad mediation service: a configurable simulation of initialization, full-screen ads, banners and MRECs.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/core/random.h"
#include "platform/core/service.h"
#include "platform/sdk/services_config.h"

namespace sb {

enum class AdFormat { Interstitial, Rewarded, RewardedInterstitial, Banner, MRec };

enum class AdErrorCode {
  Unspecified,
  NoFill,
  NetworkError,
  NetworkTimeout,
  NoNetwork,
  FullscreenAdAlreadyShowing,
  FullscreenAdNotReady,
  InvalidAdUnitId,
  SdkNotInitialized,
  DisplayFailed,
};

/// The code's name as the service spells it in its reports ("NoFill").
const char* toString(AdErrorCode code);
std::optional<AdErrorCode> adErrorCodeFromName(std::string_view name);
const char* toString(AdFormat format);

/// 86 characters of letters, digits, "_" and "-".
bool isWellFormedSdkKey(std::string_view key);
/// 16 lowercase hexadecimal digits.
bool isWellFormedAdUnitId(std::string_view id);

struct AdInfo {
  std::string adUnitId;
  AdFormat format = AdFormat::Interstitial;
  std::string networkName = "Simulated";
  /// Dollars for this impression.
  double revenue = 0;
};

struct AdError {
  AdErrorCode code = AdErrorCode::Unspecified;
  std::string message;
};

struct AdReward {
  std::string label = "coins";
  int amount = 1;
};

struct SdkConfiguration {
  bool keyAccepted = false;
};

enum class AdViewPosition { TopLeft, TopCenter, TopRight, Centered, CenterLeft, CenterRight, BottomLeft, BottomCenter, BottomRight };

/// Callbacks of one full-screen format; unset ones are skipped. Assigning replaces the previous handler.
struct FullscreenAdCallbacks {
  std::function<void(const std::string&, const AdInfo&)> onLoaded;
  std::function<void(const std::string&, const AdError&)> onLoadFailed;
  std::function<void(const std::string&, const AdInfo&)> onDisplayed;
  std::function<void(const std::string&, const AdError&, const AdInfo&)> onDisplayFailed;
  std::function<void(const std::string&, const AdInfo&)> onClicked;
  std::function<void(const std::string&, const AdInfo&)> onHidden;
  std::function<void(const std::string&, const AdReward&, const AdInfo&)> onReceivedReward;
  std::function<void(const std::string&, const AdInfo&)> onRevenuePaid;
};

/// Callbacks of the banner or the MREC view.
struct AdViewCallbacks {
  std::function<void(const std::string&, const AdInfo&)> onLoaded;
  std::function<void(const std::string&, const AdError&)> onLoadFailed;
  std::function<void(const std::string&, const AdInfo&)> onClicked;
  std::function<void(const std::string&, const AdInfo&)> onRevenuePaid;
};

/// The full-screen ad on screen: the window draws it; tests and the UI finish or close it.
struct AdOverlay {
  AdFormat format = AdFormat::Interstitial;
  std::string adUnitId;
  /// Real seconds since start-up at which it appeared.
  double shownAt = 0;
};

/// A banner or MREC view as the window draws it.
struct AdView {
  AdFormat format = AdFormat::Banner;
  std::string adUnitId;
  AdViewPosition position = AdViewPosition::BottomCenter;
  bool loaded = false;
  bool visible = false;
};

/// Everything runs on the main thread: requests are answered in the service's update, after their latency
/// in real time (so a paused game still gets its ads), in the order they fall due.
class AdSdk : public Service {
 public:
  explicit AdSdk(Engine& engine);

  /// Replaces the settings; the random stream and the loaded ads are kept.
  void configure(AdSettings settings);
  const AdSettings& settings() const { return settings_; }

  void setSdkKey(std::string key);
  void setInitializedCallback(std::function<void(const SdkConfiguration&)> callback) { onInitialized_ = std::move(callback); }
  /// Completes after the configured delay; a second call does nothing.
  void initialize();
  bool isInitialized() const { return initialized_; }

  FullscreenAdCallbacks& callbacks(AdFormat format);
  AdViewCallbacks& viewCallbacks(AdFormat format);

  // Full-screen formats; the format is fixed by the first call for an ad unit id.
  void loadAd(AdFormat format, const std::string& adUnitId);
  bool isAdReady(const std::string& adUnitId) const;
  void showAd(const std::string& adUnitId, std::string placement = {});

  void loadInterstitial(const std::string& id) { loadAd(AdFormat::Interstitial, id); }
  void loadRewardedAd(const std::string& id) { loadAd(AdFormat::Rewarded, id); }
  void loadRewardedInterstitialAd(const std::string& id) { loadAd(AdFormat::RewardedInterstitial, id); }
  bool isInterstitialReady(const std::string& id) const { return isAdReady(id); }
  bool isRewardedAdReady(const std::string& id) const { return isAdReady(id); }
  bool isRewardedInterstitialAdReady(const std::string& id) const { return isAdReady(id); }
  void showInterstitial(const std::string& id) { showAd(id); }
  void showRewardedAd(const std::string& id) { showAd(id); }
  void showRewardedInterstitialAd(const std::string& id) { showAd(id); }

  /// The ad on screen, if any.
  const std::optional<AdOverlay>& overlay() const { return overlay_; }
  /// Watched to the end: a rewarded format grants its reward, then the ad is hidden.
  void finishAd();
  /// Closed before the end: hidden, no reward.
  void closeAdEarly();
  /// The player tapped the ad on screen.
  void clickAd();

  // Banner and MREC views. Creating loads the view; it refreshes while it exists.
  void createBanner(const std::string& adUnitId, AdViewPosition position) { createView(AdFormat::Banner, adUnitId, position); }
  void showBanner(const std::string& adUnitId) { setViewVisible(adUnitId, true); }
  void hideBanner(const std::string& adUnitId) { setViewVisible(adUnitId, false); }
  void createMRec(const std::string& adUnitId, AdViewPosition position) { createView(AdFormat::MRec, adUnitId, position); }
  void showMRec(const std::string& adUnitId) { setViewVisible(adUnitId, true); }
  void hideMRec(const std::string& adUnitId) { setViewVisible(adUnitId, false); }
  const AdView* view(const std::string& adUnitId) const;
  /// The player tapped a visible, loaded view.
  void clickView(const std::string& adUnitId);
  /// Times the view was asked to show while it was hidden (a show of a shown view is not counted).
  int viewShowCount(const std::string& adUnitId) const;

  /// Loads asked for, per ad unit id (tests read the retry rhythm from it).
  int loadRequests(const std::string& adUnitId) const;

  void update(float dt) override;

 private:
  enum class State { Idle, Loading, Ready, Showing };
  struct Unit {
    AdFormat format = AdFormat::Interstitial;
    State state = State::Idle;
    int loads = 0;
  };
  struct Pending {
    double due = 0;
    std::uint64_t order = 0;
    std::function<void()> run;
  };
  struct ViewUnit {
    AdView view;
    int shows = 0;
    double nextRefresh = -1;
    bool loading = false;
  };

  double now() const;
  void after(double seconds, std::function<void()> run);
  bool nextLoadSucceeds();
  bool nextDisplaySucceeds();
  AdInfo infoFor(const std::string& id, AdFormat format) const;
  void endOverlay(bool rewarded);
  void createView(AdFormat format, const std::string& adUnitId, AdViewPosition position);
  void setViewVisible(const std::string& adUnitId, bool visible);
  void loadView(const std::string& adUnitId);
  void warnMalformed(const std::string& adUnitId, AdFormat format);
  template <class F, class... A>
  void deliver(const F& fn, const char* what, const A&... args);

  AdSettings settings_;
  AdErrorCode loadError_ = AdErrorCode::NoFill;
  Random random_;
  std::string sdkKey_;
  std::function<void(const SdkConfiguration&)> onInitialized_;
  bool initializing_ = false, initialized_ = false, keyAccepted_ = false;
  FullscreenAdCallbacks fullscreen_[3];
  AdViewCallbacks viewCallbacks_[2];
  std::map<std::string, Unit> units_;
  std::map<std::string, ViewUnit> views_;
  std::set<std::string> warned_;
  std::optional<AdOverlay> overlay_;
  std::deque<Pending> pending_;
  std::uint64_t order_ = 0;
  std::uint64_t showToken_ = 0;
  std::size_t loadOutcomes_ = 0, displayOutcomes_ = 0;
};

}  // namespace sb
