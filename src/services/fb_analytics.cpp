// Analytics events with the game's own names, sent through the analytics service.
#include "services/fb_analytics.h"

#include "platform/core/engine.h"

// Turns game moments into analytics events: the logging methods build an event name, some with one
// parameter, and pass it straight to the analytics service. awake carries the component across
// scene loads, then start records it in f_base and asks the service to check its dependencies. The
// answer comes back in a callback, which stores the status and sends the start event only when it
// is Available. The logging methods do not consult that status themselves.
sb::Ref<FbAnalytics> FbAnalytics::f_base;

// The strings are independent of the C++ names: renaming a method here does not rename the
// operation that callers ask for.
void FbAnalytics::declareOperations(sb::OperationBuilder<FbAnalytics>& ops) {
  ops.add("LogGameStart", &FbAnalytics::LogGameStart)
      .add("LogSceneStart", &FbAnalytics::LogSceneStart)
      .add("LogLevelSuccess", &FbAnalytics::LogLevelSuccess)
      .add("LogLevelFail", &FbAnalytics::LogLevelFail)
      .add("LogLevelWrongAnswer", &FbAnalytics::LogLevelWrongAnswer)
      .add("LogAdRewardPrompt", &FbAnalytics::LogAdRewardPrompt)
      .add("notification", &FbAnalytics::notification)
      .add("LogNotificationClick", &FbAnalytics::LogNotificationClick)
      .add("LogRewardedAdImpression", &FbAnalytics::LogRewardedAdImpression)
      .add("LogTryPurchase", &FbAnalytics::LogTryPurchase)
      .add("LoginterstAdImpression", &FbAnalytics::LoginterstAdImpression)
      .add("LogGameComplete", &FbAnalytics::LogGameComplete)
      .add("SetScreenName", &FbAnalytics::SetScreenName)
      .add("ThrowUncaughtException", &FbAnalytics::ThrowUncaughtException)
      .add("LogCaughtException", &FbAnalytics::LogCaughtException)
      .add("next", &FbAnalytics::next);
}

sb::AnalyticsSdk& FbAnalytics::sdk() const { return engine().service<sb::AnalyticsSdk>(); }

// f_base is filled by start, not here, so this test recognises an instance whose start has already
// run. Comparing with this keeps the registered instance from removing itself.
void FbAnalytics::awake() {
  // One analytics component for the whole run: a copy in a later scene leaves.
  if (f_base && f_base.get() != this) {
    // Set before the destroy call, so that if start still reaches this copy it returns without
    // replacing f_base or repeating the dependency check.
    removed_ = true;
    engine().destroy(object());
    return;
  }
  engine().dontDestroyOnLoad(object());
}

void FbAnalytics::start() {
  if (removed_) return;
  f_base = this;
  // The lambda holds a Ref instead of a bare this: the component may be gone when the answer
  // arrives, and the callback then does nothing.
  sdk().checkAndFixDependenciesAsync([self = sb::Ref<FbAnalytics>(this)](sb::DependencyStatus status) {
    FbAnalytics* a = self.get();
    if (!a) return;
    // Stored for either outcome; until the callback has run, the field keeps its initial
    // UnavailableOther.
    a->dependencyStatus = status;
    if (status == sb::DependencyStatus::Available) {
      a->log().info(std::string("All analytics dependencies are available: ") + sb::toString(status));
      a->LogGameStart();
    } else {
      a->log().error(std::string("Could not resolve all analytics dependencies: ") + sb::toString(status));
    }
  });
}

void FbAnalytics::LogGameStart() { sdk().logEvent("game_start"); }
// The scene name becomes part of the event name and is not a parameter: "Level1" gives
// "Scene_startLevel1".
void FbAnalytics::LogSceneStart(std::string SceneName) { sdk().logEvent("Scene_start" + SceneName); }
void FbAnalytics::LogLevelSuccess(std::string levelName) { sdk().logEvent("level_Complete" + levelName); }
void FbAnalytics::LogLevelFail(std::string levelName) { sdk().logEvent("level_fail" + levelName); }
void FbAnalytics::LogLevelWrongAnswer(std::string levelName) {
  // Here the level travels as a parameter, so the event name is the same for every level.
  sdk().logEvent("level_wrong_answer", sb::AnalyticsSdk::kParameterLevelName, levelName);
}
void FbAnalytics::LogAdRewardPrompt(std::string adUnitId) { sdk().logEvent("ad_reward_prompt", "ad_unit_id", adUnitId); }
void FbAnalytics::notification(int day) { sdk().logEvent("daily_notification", "day_reward", std::int64_t{day}); }
void FbAnalytics::LogNotificationClick(std::string data) {
  sdk().logEvent("notification_click", "notification_click", data);
}
void FbAnalytics::LogRewardedAdImpression(std::string placeholder_Name) {
  sdk().logEvent("RewardedAd_impression", "Placeholder_name", placeholder_Name);
}
void FbAnalytics::LogTryPurchase(std::string data) { sdk().logEvent("click_item", "click_item", data); }
void FbAnalytics::LoginterstAdImpression(std::string placeHoldername) {
  sdk().logEvent("InterstitialAd", "Placeholder_name", placeHoldername);
}
void FbAnalytics::LogGameComplete(int numberOfCorrectAnswers) {
  sdk().logEvent("game_complete", "number_of_correct_answers", std::int64_t{numberOfCorrectAnswers});
}
void FbAnalytics::SetScreenName(std::string) {}

void FbAnalytics::ThrowUncaughtException() {
  log().info("Causing a platform crash.");
  // Left to the engine on purpose: it logs the error with this component and the game goes on.
  throw InvalidOperationException("Uncaught exception created from UI.");
}

void FbAnalytics::LogCaughtException() {
  log().info("Catching an logging an exception.");
  try {
    throw InvalidOperationException("This exception should be caught");
  } catch (const InvalidOperationException&) {
  }
}

void FbAnalytics::next() { engine().scenes().loadScene(1); }
