// The whole game on a fresh data folder, from the consent screen to a driving level, with the ad and analytics services it talks to.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <functional>
#include <string>

#include "driving/game_controller.h"
#include "platform/core/engine.h"
#include "platform/harness/play_harness.h"
#include "platform/sdk/ad_sdk.h"
#include "platform/sdk/analytics_sdk.h"
#include "platform/sdk/services_config.h"
#include "platform/store/prefs.h"
#include "platform/ui/image.h"
#include "scenes/build_list.h"
#include "services/ad_mediation_manager.h"
#include "support/temp_folder.h"

namespace services_level_test {

/// Seconds of play within which the services must have answered: far above the short latencies below.
inline constexpr double kPatienceSeconds = 10;

/// Paths of the refill offer in the driving HUD.
inline constexpr const char* kRefill = "Canvas/pnlrefill";
inline constexpr const char* kWatch = "Canvas/pnlrefill/WatchAd";
inline constexpr const char* kRefillButton = "Canvas/pnlrefill/Refill";
inline constexpr const char* kNoThanks = "Canvas/pnlrefill/NoThanks";

/// Short service latencies, so that a test reaches a loaded ad in a few frames; the ad waits for the player.
inline sb::ServicesConfig quickServices() {
  sb::ServicesConfig c;
  c.ads.initDelaySeconds = 0.1;      // seconds of real time
  c.ads.loadLatencySeconds = 0.2;    // seconds of real time
  c.ads.adDurationSeconds = 0;       // an ad on screen stays until the test finishes or closes it
  c.analytics.checkSeconds = 0.05;   // seconds of real time
  c.analytics.writeFile = false;
  c.update.requestSeconds = 0.05;    // seconds of real time
  return c;
}

/// One run of the game with the real build list on its own data folder.
struct LevelServicesGame {
  explicit LevelServicesGame(const std::function<void(sb::ServicesConfig&)>& adjust = {})
      : engine(definition(folder)), play(engine) {
    engine.prefs().setFsync(false);
    // SVC_LOG=1 echoes the game's log while a test runs, to see why a press or a wait failed.
    engine.log().setStderrSink(std::getenv("SVC_LOG") != nullptr);
    engine.application().setLinkOpener([](const std::string&) {});
    sb::ServicesConfig c = quickServices();
    if (adjust) adjust(c);
    engine.service<sb::ServicesSettings>().set(c);
    engine.scenes().setBuildList(game::buildList());
  }
  ~LevelServicesGame() { engine.shutdown(); }
  LevelServicesGame(const LevelServicesGame&) = delete;
  LevelServicesGame& operator=(const LevelServicesGame&) = delete;

  static sb::EngineDef definition(const sb::test::TempFolder& f) {
    sb::EngineDef def;
    def.dataFolder = f.path();
    return def;
  }

  sb::Prefs& prefs() { return engine.prefs(); }
  sb::AdSdk& ads() { return engine.service<sb::AdSdk>(); }
  sb::AnalyticsSdk& analytics() { return engine.service<sb::AnalyticsSdk>(); }
  GameController* gc() const { return GameController::ins.get(); }

  /// Runs frames until `done` holds; false when it still does not after `maxSeconds` of frames.
  bool runUntil(const std::function<bool()>& done, double maxSeconds = kPatienceSeconds) {
    const int frames = static_cast<int>(maxSeconds / sb::PlayHarness::kFrameSeconds);
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      play.runFrames(1);
    }
    return done();
  }

  /// The start-up scene as a first-time player sees it: consent, then the bar runs to the main menu.
  bool passConsent() {
    engine.scenes().switchNow(0);
    play.runFrames(1);
    return play.shown("StartCanvas/Consent") && play.press("StartCanvas/Consent") &&
           play.waitForScene("MainMenu", kPatienceSeconds);
  }

  bool rewardedReady() {
    AdMediationManager* m = AdMediationManager::ins.get();
    return m && ads().isRewardedAdReady(m->RewardedAdUnitId);
  }

  /// Opens a driving scene at level `number` of `mode` as the loading router would, once its level is up
  /// (its instruction shown, or on a first play the tutorial that comes before it).
  /// Unless `firstPlay`, the player has already been through the level's tutorial.
  bool openLevel(const std::string& scene, const std::string& mode, int number, bool firstPlay = false) {
    if (!firstPlay) prefs().setInt("Tutorial_end", 1);
    prefs().setString("Mode", mode);
    prefs().setInt("CurrentLevel", number);
    engine.scenes().loadScene(scene);
    if (!play.waitForScene(scene, kPatienceSeconds)) return false;
    play.runFrames(1);
    return gc() != nullptr && play.shown(firstPlay ? "Canvas/tutorial" : "Canvas/instructionpnl");
  }

  /// Lets the bus burn its last drop of fuel through the controller's own drain, up to the refill offer.
  bool runOutOfFuel() {
    GameController* c = gc();
    if (!c || !c->petrollbar) return false;
    /// Share of the bar left: a little over a second of driving.
    constexpr float kLastDrop = 0.004f;
    c->petrollbar->fillAmount = kLastDrop;
    return runUntil([this] { return play.shown(kRefill); });
  }

  /// Events whose name begins with `prefix`.
  std::size_t eventsStartingWith(const std::string& prefix) {
    std::size_t n = 0;
    for (const auto& e : analytics().events())
      if (e.name.rfind(prefix, 0) == 0) ++n;
    return n;
  }

  // Declared first: the engine's data folder must exist before the engine and outlive it.
  sb::test::TempFolder folder;
  sb::Engine engine;
  sb::PlayHarness play;
};

}  // namespace services_level_test
