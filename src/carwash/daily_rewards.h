// The car wash's daily reward: a streak of days 1 to 6 kept by local date, each day giving more stars.
#pragma once

#include <array>
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace sb {
class Text;
}

/// Beside the pop-up "DailyReward" (on an object that stays active, so that a pause or quit is always heard);
/// the home screen's pop-up manager asks it whether a reward is due.
class DailyRewards : public sb::Component {
  SB_COMPONENT(DailyRewards)
  SB_OPERATIONS(DailyRewards)
 public:
  static inline int LevelReward = 0;
  static inline std::array<int, 6> DailyRewardAmount{10, 20, 30, 40, 50, 60};
  /// The pop-up "DailyReward".
  sb::Ref<sb::Object> popUp;
  /// seconds between the ten steps of the star label's count-up
  float countStepSeconds = 0.07f;
  /// layout units the pop-up starts above its place before it slides in
  float startHeight = 1970;

  static void declareOperations(sb::OperationBuilder<DailyRewards>& ops);

  void update() override;
  void onApplicationPause(bool paused) override;
  void onApplicationQuit() override;

  /// Whether a reward is due today; sets `LevelReward` to the day it gives.
  bool TestDailyRewards();
  void ShowDailyReward();
  void Collect();
  void SetActiveDay(int day);

  /// The animator flag "IsOpen": the pop-up slides in while set and out when cleared.
  bool IsOpen = false;

 private:
  sb::Text* starLabel() const;
  sb::Object* find(const std::string& path) const;
  void storeLeavingTime();
  void takeReward();
  sb::Co countUp(int from, int amount);
  bool collected_ = false;
  bool taken_ = false;
  bool wasOpen_ = false;
  float slide_ = 0;
};
