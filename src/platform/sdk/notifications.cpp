// Reminder notifications in notifications.json: atomic writes, damaged files moved aside, due ones logged.
#include "platform/sdk/notifications.h"

#include <algorithm>
#include <chrono>
#include <charconv>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/formats/bounded_json.h"
#include "platform/sdk/dbus_notifier.h"
#include "platform/sdk/session_timer.h"
#include "platform/store/atomic_file.h"
#include "platform/store/prefs.h"

namespace sb {
namespace {

/// Seconds of real time between looks at the clock.
constexpr double kCheckPeriodSeconds = 1.0;
/// Largest notifications.json read, in bytes.
constexpr std::size_t kMaxNotificationsBytes = std::size_t{4} << 20;
/// Longest delay accepted, in seconds (about ten years); longer is a mistake in the caller.
constexpr std::int64_t kLongestDelaySeconds = 315360000;
/// Seconds past due that a reminder handed to the session timer is left to it before the game shows it itself.
constexpr std::int64_t kTimerGraceSeconds = 300;

// Whole seconds since the Unix epoch. Due times are saved in this scale, so they keep their
// meaning after a restart, which time since start-up would not.
std::int64_t wallClock() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Floats are cut toward zero, so 2.9 gives 2. A string must be a number to its last character:
// "12" gives 12, while "12s" and "" give nothing.
std::optional<std::int64_t> asWhole(const Arg& arg) {
  if (auto* i = std::get_if<int>(&arg)) return *i;
  if (auto* f = std::get_if<float>(&arg)) return static_cast<std::int64_t>(*f);
  if (auto* s = std::get_if<std::string>(&arg)) {
    std::int64_t v = 0;
    auto [end, ec] = std::from_chars(s->data(), s->data() + s->size(), v);
    if (ec == std::errc() && end == s->data() + s->size()) return v;
  }
  return std::nullopt;
}

}  // namespace

// Reads the saved reminders at once, so the persistent data path has to be known by now; with an
// empty path load() does nothing.
Notifications::Notifications(Engine& engine) : Service(engine), clock_(wallClock) { load(); }

Notifications::~Notifications() = default;

// Switching delivery off keeps the timer object, so units already handed to it can still be
// cancelled and reaped.
void Notifications::setDesktopDelivery(bool on, std::vector<std::string> timerCommand) {
  desktop_ = on;
  timerCommand_ = std::move(timerCommand);
  if (on && !timer_) timer_ = std::make_unique<SessionTimer>();
}

// An id has at most one reminder after this call: an earlier one, with its timer unit, is
// cancelled first. A negative delay becomes 0, which makes the reminder due at once.
void Notifications::sendNotification(std::int64_t delaySeconds, std::string message, int id) {
  delaySeconds = std::clamp<std::int64_t>(delaySeconds, 0, kLongestDelaySeconds);
  cancelNotification(id);
  ScheduledNotification n{id, std::move(message), clock_() + delaySeconds, {}};
  if (desktop_ && timer_ && !timerCommand_.empty()) {
    if (SessionTimer::available()) {
      // The unsigned cast keeps a minus sign out of the unit name: id -1 becomes 4294967295. With
      // the clock at 1000, id 7 and a delay of 60 give "schoolbus-reminder-7-1060"; the due time
      // sets apart units of the same id.
      const std::string unit = "schoolbus-reminder-" + std::to_string(static_cast<std::uint32_t>(id)) + "-" +
                               std::to_string(n.dueAt);
      // The unit is recorded only if scheduling worked. An empty unit tells update() to show the
      // reminder itself without the grace period.
      if (timer_->schedule(unit, delaySeconds, timerCommand_, engine().log())) n.unit = unit;
    } else {
      engine().log().info("notifications: no session timer here; the reminder waits for the next start");
    }
  }
  scheduled_.push_back(std::move(n));
  save();
}

// Removes every entry with this id and stops its timer unit along the way. An unknown id changes
// nothing and writes no file.
void Notifications::cancelNotification(int id) {
  const auto before = scheduled_.size();
  std::erase_if(scheduled_, [&](const ScheduledNotification& n) {
    if (n.id != id) return false;
    if (!n.unit.empty() && timer_) timer_->cancel(n.unit, engine().log());
    return true;
  });
  if (scheduled_.size() != before) save();
}

// The log line and the delivered_ entry come first and do not depend on the desktop. A failed
// desktop call is not retried, and only the first failure is logged as a warning.
void Notifications::deliver(const ScheduledNotification& n) {
  engine().log().info("Notification " + std::to_string(n.id) + ": " + n.message);
  delivered_.push_back(n.message);
  if (!desktop_) return;
  DbusNotifier notifier(busAddress_);
  std::string error;
  const DesktopNotification shown{.appName = engine().application().identifier, .summary = n.message, .body = "", .expireMs = -1};
  if (!notifier.notify(shown, error) && !warnedNoService_) {
    warnedNoService_ = true;
    engine().log().warning("notifications: not shown on the desktop: " + error);
  }
}

// Goes by the due time alone: a reminder held by a timer unit gets no grace here, unlike in
// update().
void Notifications::deliverDue() {
  const std::int64_t t = clock_();
  deliverPicked([t](const ScheduledNotification& n) { return n.dueAt <= t; });
}

// Takes the picked reminders out of scheduled_ before showing them, oldest due time first and
// equal times in list order. The file is written once, after the last one, and not at all when
// nothing was picked.
void Notifications::deliverPicked(const std::function<bool(const ScheduledNotification&)>& isDue) {
  std::vector<ScheduledNotification> due;
  std::erase_if(scheduled_, [&](const ScheduledNotification& n) {
    if (!isDue(n)) return false;
    due.push_back(n);
    return true;
  });
  if (due.empty()) return;
  std::stable_sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.dueAt < b.dueAt; });
  for (const auto& n : due) deliver(n);
  save();
}

// Entry point for calls by name. Numbers may come as int, float or numeric string, but the message
// must be a string. A wrong name, count or type is logged and gives false, with nothing scheduled
// or cancelled.
bool Notifications::call(std::string_view method, const std::vector<Arg>& args) {
  if (method == "SendNotification" && args.size() == 3) {
    auto delay = asWhole(args[0]);
    auto* message = std::get_if<std::string>(&args[1]);
    auto id = asWhole(args[2]);
    if (delay && message && id) {
      sendNotification(*delay, *message, static_cast<int>(*id));
      return true;
    }
  } else if (method == "CancelNotification" && args.size() == 1) {
    if (auto id = asWhole(args[0])) {
      cancelNotification(static_cast<int>(*id));
      return true;
    }
  }
  engine().log().error("notifications: no call " + std::string(method) + " with " + std::to_string(args.size()) +
                       " arguments of those types");
  return false;
}

void Notifications::update(float) {
  const double now = engine().time().realtimeSinceStartup();
  if (now < nextCheck_) return;
  // Counted from now and not from the previous check, so a long stall is followed by one check,
  // not a burst of them.
  nextCheck_ = now + kCheckPeriodSeconds;
  if (timer_) timer_->reap(engine().log());
  const std::int64_t t = clock_();
  // A reminder the session timer holds is its to show, unless the timer plainly missed it.
  auto isDue = [t](const ScheduledNotification& n) { return n.dueAt + (n.unit.empty() ? 0 : kTimerGraceSeconds) <= t; };
  // Tests the list in memory first, so the file is not read again each second while nothing is
  // due.
  if (std::none_of(scheduled_.begin(), scheduled_.end(), isDue)) return;
  // The timer's own run may have shown some meanwhile and written the file.
  if (desktop_) load();
  // The same test, with the same time t, runs over the reloaded list; reminders already removed
  // from the file are not shown twice.
  deliverPicked(isDue);
}

// Nothing means the file as a whole is unusable: bad JSON, a wrong layout, or an entry lacking a
// field. An empty list is a valid result. `skipped` counts entries dropped for their numbers
// alone.
std::optional<std::vector<ScheduledNotification>> Notifications::parseFile(const std::string& bytes,
                                                                           std::size_t& skipped) {
  nlohmann::json root;
  std::string problem;
  if (!parseBoundedJson(bytes, root, problem, {.maxDepth = 8, .maxBytes = kMaxNotificationsBytes}) ||
      !root.is_object() || !root.contains("notifications") || !root["notifications"].is_array())
    return std::nullopt;
  std::vector<ScheduledNotification> out;
  skipped = 0;
  for (const auto& n : root["notifications"]) {
    if (!n.is_object() || !n.contains("id") || !n.contains("message") || !n["message"].is_string() ||
        !n.contains("dueAt"))
      return std::nullopt;
    // A number out of range spoils that one reminder, not the file.
    const auto& id = n["id"];
    const auto& due = n["dueAt"];
    // Unsigned is tested first because the library also counts unsigned numbers as integers, and a
    // huge one read as signed would wrap. An id of 2147483648 is skipped, and so is a fraction
    // such as 5.0.
    const bool idFits = id.is_number_unsigned()  ? id.get<std::uint64_t>() <= INT32_MAX
                        : id.is_number_integer() ? id.get<std::int64_t>() >= INT32_MIN && id.get<std::int64_t>() <= INT32_MAX
                                                 : false;
    const bool dueFits = due.is_number_unsigned() ? due.get<std::uint64_t>() <= INT64_MAX : due.is_number_integer();
    if (!idFits || !dueFits) {
      ++skipped;
      continue;
    }
    std::string unit;
    // A unit name that fails the check is dropped but its reminder stays, and then counts as one
    // without a timer.
    if (auto u = n.find("unit"); u != n.end() && u->is_string() && SessionTimer::validUnit(u->get<std::string>()))
      unit = u->get<std::string>();
    out.push_back({static_cast<int>(id.get<std::int64_t>()), n["message"].get<std::string>(), due.get<std::int64_t>(),
                   std::move(unit)});
  }
  return out;
}

// Replaces scheduled_ only after the whole text has parsed, so a failed attempt leaves the list as
// it was and load() can go on to the backup.
bool Notifications::parse(const std::string& bytes) {
  std::size_t skipped = 0;
  auto parsed = parseFile(bytes, skipped);
  if (!parsed) return false;
  if (skipped > 0)
    engine().log().warning("notifications: skipped " + std::to_string(skipped) + " with a number out of range");
  scheduled_ = std::move(*parsed);
  return true;
}

// Tries the main file, then the backup. A missing main file counts as nothing saved and ends the
// search, leaving the list unchanged.
void Notifications::load() {
  const auto& folder = engine().application().persistentDataPath();
  if (folder.empty()) return;
  const auto path = folder / "notifications.json";
  Log& log = engine().log();
  SaveFileRead read = readSaveFileOrMoveAside(path, log, kMaxNotificationsBytes);
  if (read.status == SaveFileStatus::Missing) return;
  if (read.status == SaveFileStatus::Ok) {
    if (parse(read.bytes)) return;
    log.error("notifications: " + path.string() + " is damaged; it is moved aside");
    moveAside(path, log);
  }
  SaveFileRead backup = readSaveFileOrMoveAside(backupPath(path), log, kMaxNotificationsBytes);
  if (backup.status == SaveFileStatus::Ok && parse(backup.bytes)) {
    log.warning("notifications: the backup copy is used");
    // Writes the recovered list back as the main file, so the next load finds it there.
    save();
    return;
  }
  log.warning("notifications: no good copy; starting with none scheduled");
}

// Rewrites the whole list each time. Without a data folder the reminders live in memory only.
void Notifications::save() {
  const auto& folder = engine().application().persistentDataPath();
  if (folder.empty()) return;
  nlohmann::json list = nlohmann::json::array();
  for (const auto& n : scheduled_) {
    nlohmann::json entry = {{"id", n.id}, {"message", n.message}, {"dueAt", n.dueAt}};
    if (!n.unit.empty()) entry["unit"] = n.unit;
    list.push_back(std::move(entry));
  }
  const nlohmann::json root = {{"version", 1}, {"notifications", list}};
  std::error_code ec;
  // The error code keeps this from throwing; if the folder could not be made, the write below
  // fails and is reported there.
  std::filesystem::create_directories(folder, ec);
  const auto path = folder / "notifications.json";
  SaveHealth& health = engine().prefs().saveHealth();
  // Path and text are held by value because the closure is also handed to the save health record
  // on failure, and must not depend on this call's locals. The replace handler swaps invalid UTF-8
  // in a message for a substitute character, where dump() would otherwise throw.
  auto write = [path, text = root.dump(2, ' ', false, nlohmann::json::error_handler_t::replace), &log = engine().log()] {
    return writeFileAtomically(path, text, log);
  };
  if (write())
    health.succeeded(path.string());
  else
    health.failed(path.string(), write);
}

}  // namespace sb
