// A child process on a pipe: fork, the limits applied in the child, exec, and everything it writes read back.
#include "support/game_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>

namespace sb::test {

ProcessOutcome runProcess(const char* executable, const std::vector<std::string>& args, ProcessLimits limits) {
  int out[2];
  if (pipe(out) != 0) return {};
  const pid_t child = fork();
  if (child < 0) {
    close(out[0]);
    close(out[1]);
    return {};
  }
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    dup2(out[1], STDERR_FILENO);
    close(out[0]);
    // The alarm is kept across execv, so the time runs against the program itself.
    if (limits.seconds > 0) alarm(limits.seconds);
    if (limits.fileBytes) {
      signal(SIGXFSZ, SIG_IGN);  // kept across exec
      rlimit limit{*limits.fileBytes, *limits.fileBytes};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    std::vector<char*> argv{const_cast<char*>(executable)};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(executable, argv.data());
    // Reached only when execv fails; _exit leaves without flushing stdio buffers copied from the
    // parent.
    _exit(127);
  }
  // Reading meets end of file only once no write end is open, so keeping this one would hang the
  // loop below.
  close(out[1]);
  ProcessOutcome o;
  std::array<char, 4096> chunk{};
  for (ssize_t n; (n = read(out[0], chunk.data(), chunk.size())) > 0;)
    o.output.append(chunk.data(), static_cast<std::size_t>(n));
  close(out[0]);
  int status = 0;
  // Waiting before the pipe is drained could deadlock with a child blocked on a full pipe.
  waitpid(child, &status, 0);
  // A child ended by SIGKILL (9) gives 137.
  o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return o;
}

}  // namespace sb::test
