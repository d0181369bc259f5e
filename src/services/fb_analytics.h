// The game's only sender of analytics events: the start-up check, one operation per event, developer controls.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/core/component.h"
#include "platform/sdk/analytics_sdk.h"

/// The error the developer controls raise.
class InvalidOperationException : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class FbAnalytics : public sb::Component {
  SB_COMPONENT(FbAnalytics)
  SB_OPERATIONS(FbAnalytics)
 public:
  static sb::Ref<FbAnalytics> f_base;
  sb::DependencyStatus dependencyStatus = sb::DependencyStatus::UnavailableOther;

  static void declareOperations(sb::OperationBuilder<FbAnalytics>& ops);

  void awake() override;
  void start() override;

  void LogGameStart();
  void LogSceneStart(std::string SceneName);
  void LogLevelSuccess(std::string levelName);
  void LogLevelFail(std::string levelName);
  void LogLevelWrongAnswer(std::string levelName);
  void LogAdRewardPrompt(std::string adUnitId);
  void notification(int day);
  void LogNotificationClick(std::string data);
  void LogRewardedAdImpression(std::string placeholder_Name);
  void LogTryPurchase(std::string data);
  void LoginterstAdImpression(std::string placeHoldername);
  void LogGameComplete(int numberOfCorrectAnswers);
  void SetScreenName(std::string screenName);

  void ThrowUncaughtException();
  void LogCaughtException();
  void next();

 private:
  sb::AnalyticsSdk& sdk() const;
  bool removed_ = false;  // a second copy on its way out
};
