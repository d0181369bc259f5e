// A watch-a-video button that pays coins into the balance the garage and the menus show and spend.
#pragma once

#include "platform/core/component.h"
#include "services/rewarded_ad_event.h"

/// On an object with a Button (and `adAvailable`, which keeps it unpressable until a video is ready).
class RewardedCoins : public sb::Component {
  SB_COMPONENT(RewardedCoins)
  SB_OPERATIONS(RewardedCoins)
 public:
  /// Coins one watched video pays.
  int amount = 500;

  static void declareOperations(sb::OperationBuilder<RewardedCoins>& ops);

  void onDestroy() override;

  /// Shows the rewarded video; the coins follow when the video grants its reward, not when it closes.
  void watch();

 private:
  void rewarded();
  RewardedAdEvent::Id subscription_ = 0;
};
