// Hostile play scripts and command lines: every number checked against its range, a clear error, exit 2.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/script.h"
#include "support/game_process.h"
#include "support/temp_folder.h"

namespace {

TEST(HostileScripts, EveryNumberIsCheckedAndABadOneNamesItsLine) {
  // The accepted rows mark the edges: 3.4e38 still fits a float while 1e39 does not, -2147483648
  // is the lowest int while 2147483648 is one past the highest, and 86400 is itself allowed. A
  // value too small for a float, such as 1e-50, is no error. In "wait 2#" the '#' does not start a
  // word, so the argument is "2#", which is not a number.
  const struct {
    const char* line;
    const char* error;  // a piece of the message; nullptr: the line parses
  } cases[] = {
      {"set-key k float 1e39", "within a float's range"},
      {"set-key k float -1e39", "within a float's range"},
      {"set-key k float 3.4e38", nullptr},
      {"set-key k float 1e-50", nullptr},
      {"set-key k int 2147483648", "from -2147483648 to 2147483647"},
      {"set-key k int -2147483648", nullptr},
      {"wait 1e9", "from 0 to 86400"},
      {"wait -1", "from 0 to 86400"},
      {"wait nan", "from 0 to 86400"},
      {"wait 86400", nullptr},
      {"frames 99999999999", "whole number from 0 to"},
      {"frames 5184001", "whole number from 0 to"},
      {"key Space 1e300", "from 0 to 86400"},
      {"drag A/B 0 0 1e300 0 1", "pixels within 1e6"},
      {"drag A/B 0 0 10 10 1e9", "pixels within 1e6"},
      {"pointer 1e30 5 down", "pointer needs X Y"},
      {"touches 1 1e30 0 0 0 began", "touches"},
      {"scroll 0 1e7", "scroll needs X Y"},
      {"pointer 640 360 down", nullptr},
      {"wait 2 # two seconds", nullptr},
      {"click MainMenuCanvas/MenuPanel/Play   # the play button", nullptr},
      {"wait 2 #", nullptr},
      {"wait 2 #comment", nullptr},
      {"wait 2#", "wait needs SECONDS"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // The bad line is the third, after a comment line and a good one, so the number must say 3.
    const std::string text = std::string(c.line).starts_with("set-key")
                                 ? "# set-up\nset-key first int 1\n" + std::string(c.line) + "\n"
                                 : "# set-up\nframes 1\n" + std::string(c.line) + "\n";
    app::ScriptError error;
    const auto script = app::parseScript(text, error);
    // A row without an expected message must parse. The checks below on line and message apply to
    // rejected rows only, hence the continue.
    if (!c.error) {
      EXPECT_TRUE(script) << error.message;
      continue;
    }
    // A bad line that parses ends the whole test here, because there would be no error to inspect;
    // the rows after it are then not tried.
    ASSERT_FALSE(script);
    EXPECT_EQ(error.line, 3);
    EXPECT_NE(error.message.find(c.error), std::string::npos) << error.message;
  }
  // The comment rule seen from the parsed words: "Canvas/Level#1" keeps its '#', while "#1" after
  // "Score" begins a word and drops the rest of that line. The script is asserted first because
  // the lines below dereference it.
  app::ScriptError error;
  const auto script = app::parseScript("click Canvas/Level#1 # the first\nexpect-text A/B Score #1\n", error);
  ASSERT_TRUE(script) << error.message;
  EXPECT_EQ(script->commands[0].args[0], "Canvas/Level#1") << "a '#' inside a word is no comment";
  EXPECT_EQ(script->commands[1].args[1], "Score") << "a '#' at a word's start is";
}

using Outcome = sb::test::ProcessOutcome;

// Starts the built executable as a process of its own, so exit codes and printed messages are
// tested as a caller of the program gets them.
Outcome runGame(const std::vector<std::string>& args) { return sb::test::runProcess(SB_EXECUTABLE, args); }

// Returns the last "state hash: " line without its newline, or an empty string when the output has
// none. If the line ends the output without a newline, the huge count passed to substr is cut to
// what is left.
std::string hashLine(const std::string& output) {
  const auto at = output.rfind("state hash: ");
  return at == std::string::npos ? "" : output.substr(at, output.find('\n', at) - at);
}

// First every bad command line must end with exit code 2 and its own message, then three good runs
// at the two ends of the seed range show that the seed reaches the game state and that the same
// seed repeats it.
TEST(HostileCommandLines, BadOptionsAreClearErrorsAndEverySeedIsItsOwnRun) {
  sb::test::TempFolder folder;
  const std::string data = (folder.path() / "data").string();
  const std::string script = (folder.path() / "run.txt").string();
  std::ofstream(script) << "frames 3\n";
  const std::vector<std::string> run{"--headless", "--data-dir", data, "--script", script};
  // Copies the good command line on each call, so options added for one row do not pile up in the
  // next.
  auto with = [&](std::vector<std::string> extra) {
    std::vector<std::string> args = run;
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
  };
  // Only one thing is wrong in each row, so the message can be tied to it. /dev/zero never reaches
  // an end of file, so it has to be refused before anything tries to read it whole.
  // 18446744073709551616 is one past the largest unsigned 64-bit value.
  const struct {
    const char* name;
    std::vector<std::string> args;
    const char* message;
  } bad[] = {
      {"an empty data folder", {"--headless", "--data-dir", "", "--script", script}, "--data-dir needs a folder"},
      {"a script that is a folder", {"--headless", "--data-dir", data, "--script", folder.path().string()}, "is a folder"},
      {"a script that never ends", {"--headless", "--data-dir", data, "--script", "/dev/zero"}, "is a device"},
      {"a missing script", {"--headless", "--data-dir", data, "--script", script + ".none"}, "is missing"},
      {"seed -1", with({"--seed", "-1"}), "--seed needs a whole number from 0 to 18446744073709551615"},
      {"seed 2^64", with({"--seed", "18446744073709551616"}), "--seed needs a whole number"},
      {"seed 1e23", with({"--seed", "1e23"}), "--seed needs a whole number"},
      {"seed 1.5", with({"--seed", "1.5"}), "--seed needs a whole number"},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.name);
    const Outcome o = runGame(c.args);
    EXPECT_EQ(o.exitCode, 2) << o.output;
    EXPECT_NE(o.output.find(c.message), std::string::npos) << o.output;
  }
  // Each on a fresh data folder, so that only the seed differs.
  auto fresh = [&](const char* name, const char* seed) {
    return runGame({"--headless", "--data-dir", (folder.path() / name).string(), "--script", script, "--seed", seed});
  };
  const Outcome zero = fresh("zero", "0");
  const Outcome top = fresh("top", "18446744073709551615");
  const Outcome topAgain = fresh("again", "18446744073709551615");
  for (const Outcome* o : {&zero, &top, &topAgain}) EXPECT_EQ(o->exitCode, 0) << o->output;
  // An empty string here would mean that no hash was printed, and the comparisons below would say
  // nothing about the state.
  EXPECT_FALSE(hashLine(zero.output).empty());
  EXPECT_NE(hashLine(zero.output), hashLine(top.output)) << "the hash covers what the seed drives";
  EXPECT_EQ(hashLine(top.output), hashLine(topAgain.output));
}

}  // namespace
