// A headless run on a disk that takes no more bytes: the player is told once and the run ends with 3.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace {

struct Outcome {
  int exitCode = -1;
  std::string transcript;
};

/// The executable with `args`; with `fileSizeLimit` set, every file write past that many bytes fails as
/// on a full disk (the signal that would stop the process is ignored, as a full disk sends none).
Outcome runGame(const std::vector<std::string>& args, std::optional<rlim_t> fileSizeLimit) {
  int out[2];
  if (pipe(out) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    dup2(out[1], STDERR_FILENO);
    close(out[0]);
    if (fileSizeLimit) {
      signal(SIGXFSZ, SIG_IGN);  // kept across exec
      rlimit limit{*fileSizeLimit, *fileSizeLimit};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    std::vector<char*> argv{const_cast<char*>(SB_EXECUTABLE)};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(SB_EXECUTABLE, argv.data());
    _exit(127);
  }
  close(out[1]);
  Outcome o;
  std::array<char, 4096> chunk{};
  for (ssize_t n; (n = read(out[0], chunk.data(), chunk.size())) > 0;) o.transcript.append(chunk.data(), static_cast<std::size_t>(n));
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return o;
}

TEST(HeadlessSave, ARunThatCouldNotSaveSaysSoOnceAndEndsWithThree) {
  sb::test::TempFolder folder;
  std::ofstream(folder.path() / "one.txt") << "set-key coins int 5\nframes 2\n";
  const auto data = folder.path() / "data";

  const Outcome full = runGame({"--headless", "--data-dir", data.string(), "--script", (folder.path() / "one.txt").string()}, 0);
  EXPECT_EQ(full.exitCode, 3) << full.transcript;
  EXPECT_NE(full.transcript.find("notice: Progress could not be saved"), std::string::npos) << full.transcript;
  EXPECT_EQ(full.transcript.find("notice:"), full.transcript.rfind("notice:")) << "told once per run";
  EXPECT_NE(full.transcript.find("could not save: 1 file is not on disk"), std::string::npos) << full.transcript;
  EXPECT_FALSE(std::filesystem::exists(data / "prefs.json.tmp")) << "no torn temporary left";

  const Outcome room = runGame({"--headless", "--data-dir", data.string(), "--script", (folder.path() / "one.txt").string()}, std::nullopt);
  EXPECT_EQ(room.exitCode, 0) << room.transcript;
  EXPECT_EQ(room.transcript.find("notice:"), std::string::npos);
}

}  // namespace
