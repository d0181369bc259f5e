// The game's executable run as a child process, its output and exit code caught, within limits a test sets.
#pragma once

#include <sys/resource.h>

#include <optional>
#include <string>
#include <vector>

namespace sb::test {

struct ProcessLimits {
  /// s before the child is stopped by an alarm, so a run that reads for ever still ends; 0 sets none
  unsigned seconds = 60;
  /// bytes past which every file write fails as on a full disk (the signal is ignored: a full disk sends none)
  std::optional<rlim_t> fileBytes;
};

struct ProcessOutcome {
  int exitCode = -1;   ///< the child's exit status, or 128 + the signal that ended it
  std::string output;  ///< standard output and standard error, interleaved as written
};

/// Runs `executable` with `args`; a child that could not be started reads as exit code 127.
ProcessOutcome runProcess(const char* executable, const std::vector<std::string>& args, ProcessLimits limits = {});

}  // namespace sb::test
