// Local reminder notifications: scheduled and cancelled by id, kept in notifications.json across runs.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/operations.h"
#include "platform/core/service.h"

namespace sb {

class SessionTimer;

struct ScheduledNotification {
  int id = 0;
  std::string message;
  /// Seconds since the Unix epoch at which it is due.
  std::int64_t dueAt = 0;
  /// The session timer that shows it with the game closed; empty when none has it.
  std::string unit;
};

/// A due reminder is written to the log while the game runs, and one that fell due while it was closed is
/// reported at the next start. With desktop delivery on (the window's runs) it is also shown by the desktop's
/// notification service, and each reminder is handed to the session's timer so that it comes on time with the
/// game closed; a missing bus, service or timer is logged and the reminder waits for the next start.
class Notifications : public Service {
 public:
  explicit Notifications(Engine& engine);
  ~Notifications() override;

  /// Schedules `message` in `delaySeconds`; an id already scheduled is replaced.
  void sendNotification(std::int64_t delaySeconds, std::string message, int id);
  void cancelNotification(int id);
  /// The activity-style entry: "SendNotification" (delay as text or number, message, id) and
  /// "CancelNotification" (id). False (logged) for another name or arguments that do not fit.
  bool call(std::string_view method, const std::vector<Arg>& args);

  /// `timerCommand` is what the session timer runs when a reminder falls due (the game's executable and fixed
  /// words); empty hands nothing to the timer.
  void setDesktopDelivery(bool on, std::vector<std::string> timerCommand = {});
  /// The bus the desktop's service is reached on; empty is the login's session bus (tests use their own).
  void setBusAddress(std::string address) { busAddress_ = std::move(address); }
  /// Shows every reminder that is due now, as the session timer's command does.
  void deliverDue();

  const std::vector<ScheduledNotification>& scheduled() const { return scheduled_; }
  /// Messages that fell due, in order (tests read them).
  const std::vector<std::string>& delivered() const { return delivered_; }
  /// Seconds since the Unix epoch; tests move the clock.
  void setClock(std::function<std::int64_t()> clock) { clock_ = std::move(clock); }

  void update(float dt) override;

  /// The reminders of a notifications.json text; nothing when the file as a whole is unusable. A reminder
  /// with a number out of range is left out alone and counted in `skipped`.
  static std::optional<std::vector<ScheduledNotification>> parseFile(const std::string& bytes, std::size_t& skipped);

 private:
  void load();
  bool parse(const std::string& bytes);
  void save();
  void deliver(const ScheduledNotification& n);
  /// Takes every notification `isDue` picks out of the schedule, delivers them oldest first, and saves.
  void deliverPicked(const std::function<bool(const ScheduledNotification&)>& isDue);

  std::function<std::int64_t()> clock_;

  std::vector<ScheduledNotification> scheduled_;
  bool desktop_ = false;
  std::vector<std::string> timerCommand_;
  std::string busAddress_;
  std::unique_ptr<SessionTimer> timer_;
  bool warnedNoService_ = false;
  std::vector<std::string> delivered_;
  double nextCheck_ = 0;
};

}  // namespace sb
