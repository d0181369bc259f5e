// Transient user timers through systemd-run and systemctl, started with posix_spawn.
#include "platform/sdk/session_timer.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/core/log.h"

// Builds a tool's command line, starts it as a child process without waiting, and remembers its
// pid. Scheduling and cancelling both check the unit name first, then go through spawn; true means
// only that the process started, not that the timer was set or stopped. Failures of the tool
// itself surface later in reap, which has to be called repeatedly to collect finished children.
extern char** environ;

namespace sb {

bool SessionTimer::available() {
  // Unset and empty both count as no session; with the error_code, a failed lookup gives false
  // instead of throwing.
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime) return false;
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::path(runtime) / "systemd" / "private", ec);
}

bool SessionTimer::validUnit(const std::string& unit) {
  return !unit.empty() && unit.size() < 100 && std::all_of(unit.begin(), unit.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
  });
}

std::vector<std::string> SessionTimer::scheduleArguments(const std::string& unit, std::int64_t delaySeconds,
                                                         const std::vector<std::string>& command) {
  // A delay of 0 or -5 becomes "--on-active=1s", 90 gives "90s". The closing "--" keeps words of
  // the command from being read as systemd-run options.
  std::vector<std::string> args{
      "systemd-run",
      "--user",
      "--quiet",
      "--collect",
      "--unit=" + unit,
      "--on-active=" + std::to_string(std::max<std::int64_t>(delaySeconds, 1)) + "s",
      "--timer-property=AccuracySec=1s",
      "--"};
  args.insert(args.end(), command.begin(), command.end());
  return args;
}

std::vector<std::string> SessionTimer::cancelArguments(const std::string& unit) {
  // Stops only the timer unit, so a command it already started runs on.
  return {"systemctl", "--user", "--quiet", "stop", unit + ".timer"};
}

bool SessionTimer::schedule(const std::string& unit, std::int64_t delaySeconds,
                            const std::vector<std::string>& command, Log& log) {
  if (!validUnit(unit)) {
    log.error("session timer: refused unit name " + unit);
    return false;
  }
  return spawn(scheduleArguments(unit, delaySeconds, command), log);
}

bool SessionTimer::cancel(const std::string& unit, Log& log) {
  if (!validUnit(unit)) return false;
  return spawn(cancelArguments(unit), log);
}

bool SessionTimer::spawn(const std::vector<std::string>& args, Log& log) {
  std::vector<char*> argv;
  // The pointers borrow from args, which must outlive the spawn call.
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
    log.warning("session timer: cannot start " + args[0]);
    return false;
  }
  running_.push_back(pid);
  return true;
}

void SessionTimer::reap(Log& log) {
  std::erase_if(running_, [&log](int pid) {
    int status = 0;
    // WNOHANG yields 0 for a child still running, so its pid stays listed for the next call.
    if (waitpid(pid, &status, WNOHANG) != pid) return false;
    // The logged number is the raw wait status: exit code 1 shows as 256.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
      log.info("session timer: a tool ended with status " + std::to_string(status));
    return true;
  });
}

SessionTimer::~SessionTimer() {
  // Blocks until each remaining tool exits.
  for (int pid : running_) waitpid(pid, nullptr, 0);
}

}  // namespace sb
