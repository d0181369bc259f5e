// The car wash's reminders: one a day or two after the last visit, asking the player back to wash a car.
#pragma once

#include <array>
#include <string_view>

#include "platform/core/component.h"

class NotificationsManager : public sb::Component {
  SB_COMPONENT(NotificationsManager)
 public:
  static constexpr int kId = 11223380;
  /// seconds until a reminder, after the first visit of a run or the first ever / after a later one
  static constexpr int kOneDay = 86400, kTwoDays = 172800;
  static constexpr std::array<std::string_view, 4> kMessages{"Please, help me clean my car",
                                                             "Help policeman and wash his car",
                                                             "Car Wash today?", "Good day for Car Wash!"};

  void start() override;

 private:
  void SendNotification(int delaySeconds, std::string_view message);
  void CancelNotification();
};
