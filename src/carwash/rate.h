// The car wash's rating request: one to five stars, the store page for four or five, or no thanks.
#pragma once

#include <string>

#include "platform/core/component.h"

/// On the pop-up "PopUpRate".
class Rate : public sb::Component {
  SB_COMPONENT(Rate)
  SB_OPERATIONS(Rate)
 public:
  static inline int appStartedNumber = 0;
  static inline int alreadyRated = 0;
  /// The store pages of this game, settings of the scene; the desktop build opens the first.
  std::string rateUrlAndroid = "market://details?id=com.schoolbus.game";
  std::string rateUrlIos;
  /// seconds between the stars lighting up and the pop-up closing
  float closeDelay = 0.5f;

  static void declareOperations(sb::OperationBuilder<Rate>& ops);

  void start() override;

  void RateClicked(int stars);
  void NoThanks();
  void ShowRateMenu();

  static void ResetStatics() { appStartedNumber = alreadyRated = 0; }

 private:
  void storeAnswer();
  void close();
  sb::Co closeLater();
  std::string url_;
  bool clicked_ = false;
};
