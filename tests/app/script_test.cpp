// Play scripts: what parses, and bad lines reported with their numbers.
#include <gtest/gtest.h>

#include "app/script.h"

namespace app {
namespace {

TEST(PlayScript, ParsesEveryCommandAndSkipsCommentsAndBlankLines) {
  ScriptError error;
  auto script = parseScript(
      "set-key coins int 5\n"
      "# a comment\n"
      "\n"
      "wait 1.5\nframes 3\nscene Hill Road\nclick Canvas/Play\nkey Up 2\n"
      "drag Canvas/Slider 10 20 30 40 0.5\nautopilot on\nexpect-text Canvas/Coins 0 coins\n"
      "expect-shown Canvas/Panel\nexpect-hidden Canvas/Other\nexpect-key Mode City_Day\n"
      "screenshot shot.png\nlog\n",
      error);
  ASSERT_TRUE(script) << error.line << ": " << error.message;
  ASSERT_EQ(script->commands.size(), 14u);
  EXPECT_EQ(script->commands[0].args, (std::vector<std::string>{"coins", "int", "5"}));
  EXPECT_EQ(script->commands[3].args[0], "Hill Road");
  EXPECT_EQ(script->commands[3].line, 6);
  EXPECT_EQ(script->commands[8].args[1], "0 coins");
  EXPECT_FLOAT_EQ(script->commands[6].y2, 40);
}

TEST(PlayScript, BadLinesStopWithTheirLineNumber) {
  struct Case {
    const char* text;
    int line;
    const char* fragment;
  };
  const Case cases[] = {
      {"jump 3", 1, "unknown command 'jump'"},
      {"wait\n", 1, "wait needs SECONDS"},
      {"wait 1\nwait -2", 2, "wait needs SECONDS"},
      {"wait 1\n\nframes x", 3, "frames needs N"},
      {"scene", 1, "scene needs NAME"},
      {"key Up", 1, "key needs NAME SECONDS"},
      {"drag Canvas/S 1 2 3", 1, "drag needs PATH X1 Y1 X2 Y2 SECONDS"},
      {"autopilot maybe", 1, "autopilot needs on or off"},
      {"expect-key Mode", 1, "expect-key needs NAME VALUE"},
      {"set-key coins number 5", 1, "set-key needs NAME int|float|text VALUE"},
      {"set-key coins int five", 1, "set-key int needs a whole number"},
      {"wait 1\nset-key coins int 5", 2, "set-key must come before the first frame"},
      {"log now", 1, "unexpected 'now' after log"},
      {"wait 1e999", 1, "wait needs SECONDS"},
  };
  for (const auto& c : cases) {
    ScriptError error;
    EXPECT_FALSE(parseScript(c.text, error)) << c.text;
    EXPECT_EQ(error.line, c.line) << c.text;
    EXPECT_NE(error.message.find(c.fragment), std::string::npos) << c.text << " -> " << error.message;
  }
}

}  // namespace
}  // namespace app
