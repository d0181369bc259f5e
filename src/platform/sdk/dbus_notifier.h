// A client of the desktop's notification service (org.freedesktop.Notifications) over a D-Bus session bus.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace sb {

struct DesktopNotification {
  std::string appName = "schoolbus";
  std::string summary;
  std::string body;
  /// milliseconds the desktop shows it; -1 leaves it to the desktop
  int expireMs = -1;
};

/// One call per notification on a private connection, so nothing of the bus lingers between reminders.
class DbusNotifier {
 public:
  /// `address` is a bus address ("unix:path=..."); empty means the login's session bus.
  explicit DbusNotifier(std::string address = {}) : address_(std::move(address)) {}

  /// milliseconds to wait for the service's answer
  int replyTimeoutMs = 3000;

  /// The id the service gave the notification; nothing, with the reason in `error`, when there is no bus or
  /// no notification service on it.
  std::optional<std::uint32_t> notify(const DesktopNotification& n, std::string& error) const;

 private:
  std::string address_;
};

}  // namespace sb
