// Local reminder notifications: scheduled and cancelled by id, kept in notifications.json across runs.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/operations.h"
#include "platform/core/service.h"

namespace sb {

struct ScheduledNotification {
  int id = 0;
  std::string message;
  /// Seconds since the Unix epoch at which it is due.
  std::int64_t dueAt = 0;
};

/// The desktop has no notification centre the game may rely on: a due reminder is written to the log
/// while the game runs, and one that fell due while it was closed is reported at the next start.
class Notifications : public Service {
 public:
  explicit Notifications(Engine& engine);

  /// Schedules `message` in `delaySeconds`; an id already scheduled is replaced.
  void sendNotification(std::int64_t delaySeconds, std::string message, int id);
  void cancelNotification(int id);
  /// The activity-style entry: "SendNotification" (delay as text or number, message, id) and
  /// "CancelNotification" (id). False (logged) for another name or arguments that do not fit.
  bool call(std::string_view method, const std::vector<Arg>& args);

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

  std::function<std::int64_t()> clock_;
  std::vector<ScheduledNotification> scheduled_;
  std::vector<std::string> delivered_;
  double nextCheck_ = 0;
};

}  // namespace sb
