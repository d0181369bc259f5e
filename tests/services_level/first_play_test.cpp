// A first-time player's first driving level: the tutorial and the instruction come one after the other, and
// the tutorial's button (or Escape) clears the way to the instruction.
#include <gtest/gtest.h>

#include "services_level/level_services_game.h"

namespace {

using services_level_test::LevelServicesGame;

class FirstPlay : public ::testing::TestWithParam<bool> {};

TEST_P(FirstPlay, ShowsTheTutorialAloneThenTheInstruction) {
  const bool byKey = GetParam();
  LevelServicesGame g;
  ASSERT_TRUE(g.passConsent());
  ASSERT_TRUE(g.openLevel("Baked School Bus", "City_Day", 1, true));
  ASSERT_TRUE(g.play.shown("Canvas/tutorial")) << "a first play shows the tutorial";
  EXPECT_FALSE(g.play.shown("Canvas/instructionpnl")) << "one overlay at a time";
  // Called away while reading: the pause comes over the tutorial, and resuming returns to it.
  g.engine.setApplicationFocus(false);
  g.play.runFrames(1);
  g.engine.setApplicationFocus(true);
  ASSERT_TRUE(g.play.press("Canvas/pnlpause/BTNResume"));
  ASSERT_TRUE(g.play.shown("Canvas/tutorial"));
  if (byKey)
    g.play.holdKey(sb::Key::Escape, sb::PlayHarness::kFrameSeconds);
  else
    ASSERT_TRUE(g.play.press("Canvas/tutorial/Got it"));
  EXPECT_EQ(g.prefs().getInt("Tutorial_end"), 1);
  g.play.runFrames(1);
  EXPECT_FALSE(g.play.shown("Canvas/tutorial"));
  EXPECT_FALSE(g.play.shown("Canvas/pnlpause")) << "the key closed the tutorial and did nothing more";
  EXPECT_TRUE(g.play.press("Canvas/instructionpnl/BTNOk"))
      << "the tutorial, once dismissed, must leave the instruction's OK button reachable";
  EXPECT_TRUE(g.gc()->m_IsGameStarted);
}

INSTANTIATE_TEST_SUITE_P(Dismissed, FirstPlay, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ByEscape" : "ByButton"; });

}  // namespace
