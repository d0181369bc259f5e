// The login session's own timers (transient systemd user timers): a command run at a later time, even with
// the game closed. Spawned with fixed arguments and no shell.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sb {

class Log;

class SessionTimer {
 public:
  /// Whether this login has a user service manager to hand timers to.
  static bool available();
  /// The arguments that start unit `unit` in `delaySeconds`, running `command` (the game's own executable and
  /// fixed words); what `schedule` spawns.
  static std::vector<std::string> scheduleArguments(const std::string& unit, std::int64_t delaySeconds,
                                                    const std::vector<std::string>& command);
  static std::vector<std::string> cancelArguments(const std::string& unit);

  /// False, logged, when the tool cannot be started; the process is reaped later by `reap`. Each schedule
  /// takes a unit name of its own, so a cancel of an older one never races it.
  bool schedule(const std::string& unit, std::int64_t delaySeconds, const std::vector<std::string>& command,
                Log& log);
  bool cancel(const std::string& unit, Log& log);
  /// Collects the tools that finished; reports those that failed.
  void reap(Log& log);
  ~SessionTimer();

  /// Unit names are made of these only, so that nothing from outside reaches the tool's arguments.
  static bool validUnit(const std::string& unit);

 private:
  bool spawn(const std::vector<std::string>& args, Log& log);
  std::vector<int> running_;
};

}  // namespace sb
