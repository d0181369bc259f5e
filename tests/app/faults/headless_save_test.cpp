// A headless run on a disk that takes no more bytes: the player is told once and the run ends with 3.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "support/game_process.h"
#include "support/temp_folder.h"

namespace {

using sb::test::ProcessOutcome;

/// The executable with `args`; with `fileBytes` set, every file write past that many bytes fails as on a
/// full disk.
ProcessOutcome runGame(const std::vector<std::string>& args, std::optional<rlim_t> fileBytes) {
  return sb::test::runProcess(SB_EXECUTABLE, args, {.fileBytes = fileBytes});
}

TEST(HeadlessSave, ARunThatCouldNotSaveSaysSoOnceAndEndsWithThree) {
  sb::test::TempFolder folder;
  std::ofstream(folder.path() / "one.txt") << "set-key coins int 5\nframes 2\n";
  const auto data = folder.path() / "data";

  const ProcessOutcome full = runGame({"--headless", "--data-dir", data.string(), "--script", (folder.path() / "one.txt").string()}, 0);
  EXPECT_EQ(full.exitCode, 3) << full.output;
  EXPECT_NE(full.output.find("notice: Progress could not be saved"), std::string::npos) << full.output;
  EXPECT_EQ(full.output.find("notice:"), full.output.rfind("notice:")) << "told once per run";
  EXPECT_NE(full.output.find("could not save: 1 file is not on disk"), std::string::npos) << full.output;
  EXPECT_FALSE(std::filesystem::exists(data / "prefs.json.tmp")) << "no torn temporary left";

  const ProcessOutcome room = runGame({"--headless", "--data-dir", data.string(), "--script", (folder.path() / "one.txt").string()}, std::nullopt);
  EXPECT_EQ(room.exitCode, 0) << room.output;
  EXPECT_EQ(room.output.find("notice:"), std::string::npos);
}

}  // namespace
