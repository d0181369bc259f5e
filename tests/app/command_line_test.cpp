// The executable's command line: the save inspector takes its folder before or after the subcommand.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

#include "support/temp_folder.h"

namespace {

// Runs the built executable as a child process and judges it from outside, by its exit status and
// by what it prints. The tests pass their arguments through one helper, which gathers output and
// errors into one text. A status of -1 means that the child did not start or did not exit
// normally.
struct Output {
  int status = -1;
  std::string text;
};

Output runSchoolbus(const std::string& arguments) {
  Output out;
  // A shell runs this line, so the executable's path is quoted against spaces, and 2>&1 brings
  // error messages into the same pipe.
  FILE* pipe = popen((std::string("'") + SB_EXECUTABLE + "' " + arguments + " 2>&1").c_str(), "r");
  if (!pipe) return out;
  std::array<char, 4096> buffer{};
  while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) out.text.append(buffer.data(), n);
  const int status = pclose(pipe);
  // pclose returns a wait status, not an exit code, so the code has to be unpacked before it can
  // be compared with 0 or 1.
  out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

TEST(CommandLine, SavesShowTakesTheDataFolderOnEitherSide) {
  sb::test::TempFolder folder;
  const std::string dir = "'" + folder.path().string() + "'";
  for (const std::string& args : {"saves show --data-dir " + dir, "--data-dir " + dir + " saves show",
                                  "saves --data-dir " + dir + " show"}) {
    SCOPED_TRACE(args);
    const Output out = runSchoolbus(args);
    EXPECT_EQ(out.status, 0) << out.text;
    EXPECT_NE(out.text.find("\"dataDir\": \"" + folder.path().string() + "\""), std::string::npos)
        << out.text;
  }
  // Rejecting the option is not enough: the message has to name it.
  const Output bad = runSchoolbus("saves show --no-such-option");
  EXPECT_NE(bad.status, 0);
  EXPECT_NE(bad.text.find("--no-such-option"), std::string::npos) << bad.text;
}

TEST(CommandLine, ARecordingThatCannotBeWrittenFailsTheRunWithAClearLine) {
  sb::test::TempFolder folder;
  // The stream that writes the script is closed before the first run, so the child finds the
  // complete file.
  const std::string script = (folder.path() / "one.play").string();
  { std::ofstream(script) << "frames 2\n"; }
  const std::string common =
      "--headless --data-dir '" + (folder.path() / "data").string() + "' --script '" + script + "'";
  const Output written = runSchoolbus(common + " --record '" + (folder.path() / "out.play").string() + "'");
  EXPECT_EQ(written.status, 0) << written.text;
  EXPECT_NE(written.text.find("recorded 2 frames"), std::string::npos) << written.text;
  // A missing parent folder stops the file from being created even for root, which a permission
  // bit would not.
  const Output unwritable =
      runSchoolbus(common + " --record '" + (folder.path() / "no/such/dir/out.play").string() + "'");
  EXPECT_EQ(unwritable.status, 1) << unwritable.text;
  EXPECT_NE(unwritable.text.find("cannot write the recording"), std::string::npos) << unwritable.text;
  const Output badRate = runSchoolbus("--fps -3");
  EXPECT_NE(badRate.status, 0);
  EXPECT_NE(badRate.text.find("--fps"), std::string::npos) << badRate.text;
}

}  // namespace
