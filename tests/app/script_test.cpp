// Play scripts: what parses, and bad lines reported with their numbers.
#include <gtest/gtest.h>

#include "app/script.h"

namespace app {
namespace {

// Script text goes through parseScript, and the tests check either the commands that come back or
// the line and message left in ScriptError. Commands of every kind share one set of fields: args
// for words, x1 to y2 for numbers, on for two-way choices and touches for fingers, so the meaning
// of a field depends on the command. Comments and blank lines yield no command but still count as
// lines, which keeps reported numbers true to the text.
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
  // The last argument takes the rest of the line, spaces included, as the scene name does above.
  EXPECT_EQ(script->commands[8].args[1], "0 coins");
  EXPECT_FLOAT_EQ(script->commands[6].y2, 40);
}

TEST(PlayScript, TheCommandsThatRunNoFrameCarryTheirValues) {
  ScriptError error;
  auto script = parseScript(
      "press Up\nrelease left\npointer 12.5 700 down\npointer 0.1 2 up\naxis Horizontal -0.25\n"
      "axis Vertical off\nscroll 0 -1.5\ntype Big Bus\\s\\\\\nfocus lost\nfocus gained\nload Hill Road\n"
      "touches 0 10 20 1 -1 began 3 5 6 0 0 ended\ntouches none\nad skip\napp-pause on\n",
      error);
  ASSERT_TRUE(script) << error.line << ": " << error.message;
  const auto& c = script->commands;
  ASSERT_EQ(c.size(), 15u);
  // Key names are accepted in lower case and kept as written.
  EXPECT_EQ(c[1].args[0], "left");
  EXPECT_TRUE(c[2].on);
  EXPECT_FLOAT_EQ(c[2].x1, 12.5f);
  EXPECT_EQ(c[3].x1, 0.1f) << "a position reads back as the very float that was written";
  EXPECT_FALSE(c[3].on);
  EXPECT_TRUE(c[4].on);
  EXPECT_FLOAT_EQ(c[4].x1, -0.25f);
  // With off the flag is false, which tells letting go of the axis from holding it at 0.
  EXPECT_FALSE(c[5].on);
  EXPECT_FLOAT_EQ(c[6].y1, -1.5f);
  EXPECT_EQ(c[7].args[0], "Big Bus \\") << "escapes keep a space at the end";
  // The reverse direction: a leading space becomes \s and the backslash is doubled, so typed text
  // survives being written and parsed again.
  EXPECT_EQ(escapeTypedText(" a\\"), "\\sa\\\\");
  EXPECT_FALSE(c[8].on);
  EXPECT_TRUE(c[9].on);
  EXPECT_EQ(c[10].op, Op::Load);
  EXPECT_EQ(c[10].args[0], "Hill Road");
  // Each group has six parts: finger id, x, y, change in x, change in y and phase. The first is
  // finger 0 at (10, 20), moved by (1, -1), and the second is finger 3 at (5, 6).
  ASSERT_EQ(c[11].touches.size(), 2u);
  EXPECT_EQ(c[11].touches[1].fingerId, 3);
  EXPECT_EQ(c[11].touches[1].phase, sb::TouchPhase::Ended);
  EXPECT_FLOAT_EQ(c[11].touches[0].deltaPosition.y, -1);
  // "touches none" is a command of its own with an empty list, which is how a script says that no
  // finger is down.
  EXPECT_TRUE(c[12].touches.empty());
  EXPECT_EQ(c[13].args[0], "skip");
  EXPECT_TRUE(c[14].on);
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
      {"press", 1, "press needs NAME"},
      {"release Jump", 1, "unknown key 'Jump'"},
      {"pointer 1 2", 1, "pointer needs X Y down|up"},
      {"pointer 1 y up", 1, "pointer needs X Y down|up"},
      {"axis Horizontal", 1, "axis needs NAME VALUE|off"},
      {"scroll 1", 1, "scroll needs X Y"},
      {"type", 1, "type needs TEXT"},
      {"focus away", 1, "focus needs lost or gained"},
      {"load", 1, "load needs SCENE"},
      {"touches", 1, "touches needs none or groups"},
      {"touches 0 1 2 0 0 pressed", 1, "touches needs none or groups"},
      {"touches 0 1 2 0 0 began 1 2", 1, "touches needs none or groups"},
      {"ad watch", 1, "ad needs close, skip or click"},
      {"app-pause maybe", 1, "app-pause needs on or off"},
  };
  for (const auto& c : cases) {
    // A fresh error for each row keeps the line and message of an earlier row from satisfying the
    // checks.
    ScriptError error;
    EXPECT_FALSE(parseScript(c.text, error)) << c.text;
    EXPECT_EQ(error.line, c.line) << c.text;
    EXPECT_NE(error.message.find(c.fragment), std::string::npos) << c.text << " -> " << error.message;
  }
}

}  // namespace
}  // namespace app
