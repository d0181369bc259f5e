// Settings of the simulated phone services, read from services.json in the data folder or filled by the command line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/service.h"

namespace sb {

class Log;

struct AdSettings {
  /// 86 characters of letters, digits, "_" and "-".
  std::string sdkKey = "sbSimulatedMediationKey_0123456789-abcdefghijklmnopqrstuvwxyz-ABCDEFGHIJKLMNOPQRSTUVWX";
  /// Ad unit ids: 16 lowercase hexadecimal digits; anything else never loads.
  std::string interstitialAdUnitId = "3f1c9a0b7d2e4c51";
  std::string rewardedAdUnitId = "8a6e2d4f0b9c1e37";
  std::string rewardedInterstitialAdUnitId = "ENTER_REWARD_INTER_AD_UNIT_ID_HERE";
  std::string bannerAdUnitId = "c4b7e1a9d3f06285";
  std::string mrecAdUnitId = "ENTER_MREC_AD_UNIT_ID_HERE";

  /// Seconds of real time from initialize to its completion callback.
  double initDelaySeconds = 0.5;
  /// Share of loads that succeed, 0..1.
  double fillRate = 1.0;
  /// Seconds of real time from a load request to its outcome.
  double loadLatencySeconds = 1.0;
  /// Outcomes of the first loads of every format and view, in order ("fail,fail,ok"); then fillRate decides.
  std::vector<bool> loadSequence;
  /// Error code name reported by a failed load (see AdErrorCode).
  std::string loadErrorCode = "NoFill";
  /// Share of shows that fail to display, 0..1.
  double displayFailRate = 0.0;
  /// Outcomes of the first shows, in order ("fail,ok"); then displayFailRate decides.
  std::vector<bool> displaySequence;
  /// Seconds of real time after which a shown ad finishes by itself; 0 or less waits for the player.
  double adDurationSeconds = 5.0;
  /// Seconds of real time between banner and MREC refreshes.
  double viewRefreshSeconds = 30.0;
  /// Revenue reported per impression, in dollars.
  double revenuePerImpression = 0.002;
};

struct AnalyticsSettings {
  /// Result of the dependency check: a DependencyStatus name ("Available", "UnavailableMissing", ...).
  std::string dependencyStatus = "Available";
  /// Seconds of real time before the check's result reaches the game.
  double checkSeconds = 0.1;
  /// Keep analytics.jsonl in the data folder (events stay in memory either way).
  bool writeFile = true;
};

struct UpdateSettings {
  /// "UnknownAvailability", "UpdateNotAvailable", "UpdateAvailable" or "DeveloperTriggeredUpdateInProgress".
  std::string availability = "UpdateNotAvailable";
  /// An UpdateErrorCode name; anything but "NoError" makes the information request fail with it.
  std::string errorCode = "NoError";
  /// Seconds of real time each request of the service takes.
  double requestSeconds = 0.2;
  /// Version code offered when an update is available.
  int availableVersionCode = 2;
};

struct WebSettings {
  /// Seconds a whole transfer may take.
  double timeoutSeconds = 15.0;
  /// Largest response body accepted, in bytes.
  std::int64_t maxBytes = 8 * 1024 * 1024;
};

struct PromoSettings {
  /// Store address of an app's page, followed directly by the app's identifier.
  std::string storeDetailsUrl = "market://details?id=";
};

/// Everything services.json can set. Absent fields keep their defaults.
struct ServicesConfig {
  AdSettings ads;
  AnalyticsSettings analytics;
  UpdateSettings update;
  WebSettings web;
  PromoSettings promo;

  /// Reads the fields it knows; a field of the wrong type or out of range is logged and keeps its default.
  static ServicesConfig fromJson(const nlohmann::json& json, Log& log);
  /// Reads `folder`/services.json; an absent file gives the defaults, a damaged one is logged and gives them too.
  static ServicesConfig load(const std::filesystem::path& folder, Log& log);
};

/// "fail,fail,ok" → {false, false, true}; false when a word is neither "ok" nor "fail".
bool parseOutcomeSequence(const std::string& text, std::vector<bool>& out);

/// The settings every simulated service reads when it is created; set them before first use of the services.
class ServicesSettings : public Service {
 public:
  explicit ServicesSettings(Engine& engine);
  const ServicesConfig& config() const { return config_; }
  void set(ServicesConfig config) { config_ = std::move(config); }

 private:
  ServicesConfig config_;
};

}  // namespace sb
