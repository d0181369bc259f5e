// A first-time player's first driving level: the tutorial's button must clear the way to the instruction.
#include <gtest/gtest.h>

#include "services_level/level_services_game.h"

namespace {

using services_level_test::LevelServicesGame;

TEST(FirstPlay, TheTutorialsButtonLetsThePlayerConfirmTheInstruction) {
  LevelServicesGame g;
  ASSERT_TRUE(g.passConsent());
  ASSERT_TRUE(g.openLevel("Baked School Bus", "City_Day", 1, true));
  ASSERT_TRUE(g.play.shown("Canvas/tutorial")) << "a first play shows the tutorial";
  ASSERT_TRUE(g.play.press("Canvas/tutorial/Got it"));
  EXPECT_EQ(g.prefs().getInt("Tutorial_end"), 1);
  g.play.runFrames(1);
  EXPECT_TRUE(g.play.press("Canvas/instructionpnl/BTNOk"))
      << "the tutorial, once dismissed, must not cover the instruction's OK button";
  EXPECT_TRUE(g.gc()->m_IsGameStarted);
}

}  // namespace
