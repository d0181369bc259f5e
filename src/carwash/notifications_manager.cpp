// The car wash's reminders, handed to the engine's notification service.
#include "carwash/notifications_manager.h"

#include <string>

#include "carwash/local_date_time.h"
#include "carwash/rate.h"
#include "platform/core/engine.h"
#include "platform/sdk/notifications.h"
#include "platform/store/prefs.h"

// Schedules one reminder each time the component starts. The very first start, recognised by the
// missing "LastTime" key, stores the time and uses a fixed message one day ahead; later starts
// cancel the previous reminder and pick a message at random.
void NotificationsManager::start() {
  sb::Prefs& prefs = engine().prefs();
  if (!prefs.hasKey("LastTime")) {
    prefs.setString("LastTime", LocalDateTime::now().text());
    SendNotification(kOneDay, kMessages[0]);
    return;
  }
  // The old reminder goes first, because both share kId and a returning player should not get the
  // earlier one.
  CancelNotification();
  const auto message =
      kMessages[static_cast<std::size_t>(random().range(0, static_cast<int>(kMessages.size())))];
  SendNotification(Rate::appStartedNumber == 1 ? kOneDay : kTwoDays, message);
}

void NotificationsManager::SendNotification(int delaySeconds, std::string_view message) {
  engine().service<sb::Notifications>().call("SendNotification",
                                             {std::to_string(delaySeconds), std::string(message), kId});
}

void NotificationsManager::CancelNotification() {
  engine().service<sb::Notifications>().call("CancelNotification", {kId});
}
