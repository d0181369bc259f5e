// The keys of a driving level, pressed as a player presses them: P and Escape pause and resume, a lost focus
// pauses, and Escape leaves the end panels for home.
#include <functional>
#include <string>

#include "level_run.h"

namespace {

using world_test::LevelRun;

// Plays a real level through simulated keys, button presses and focus changes, then compares the
// panel on screen with the controller's flags and the engine's time scale. Two tables supply the
// ways to pause, resume or end a level, while the test bodies hold the expectations, so a new way
// to pause is one more row. Tests that need a running level call startLevel first; the others stop
// at the instruction.
constexpr const char* kPause = "Canvas/pnlpause";

/// A level of the day scene, its instruction confirmed, driven for a second.
void startLevel(LevelRun& run) {
  // ASSERT macros return from the function they stand in, so this helper has to stay void.
  ASSERT_TRUE(run.open("Baked School Bus", 1));
  ASSERT_TRUE(run.play.press("Canvas/instructionpnl/BTNOk"));
  run.play.runSeconds(1);
  ASSERT_TRUE(run.gc()->m_IsGameStarted);
}

// Held for a single frame's time: the same key pauses and resumes, so one tap must count as one
// press.
void tap(LevelRun& run, sb::Key key) { run.play.holdKey(key, sb::PlayHarness::kFrameSeconds); }

struct PauseCase {
  const char* name;
  // Called in this order on one run, so resume begins from whatever state pause has left.
  std::function<void(LevelRun&)> pause, resume;
};

class PauseAndResume : public ::testing::TestWithParam<PauseCase> {};

TEST_P(PauseAndResume, FreezeTheLevelBehindThePausePanelAndLetItRunOn) {
  LevelRun run;
  startLevel(run);
  GetParam().pause(run);
  EXPECT_TRUE(run.play.shown(kPause));
  EXPECT_TRUE(run.gc()->m_IsGamePaused);
  EXPECT_EQ(run.engine.time().timeScale(), 0);
  const float left = run.gc()->m_GameTime;
  // Frames still run while the time scale is 0, so the exact comparison below catches a countdown
  // that moves by even one frame.
  run.play.runSeconds(2);
  EXPECT_EQ(run.gc()->m_GameTime, left) << "the countdown stands still while paused";
  EXPECT_TRUE(run.play.shown(kPause)) << "the pause panel stays up until the player resumes";

  GetParam().resume(run);
  EXPECT_FALSE(run.play.shown(kPause));
  EXPECT_FALSE(run.gc()->m_IsGamePaused);
  EXPECT_EQ(run.engine.time().timeScale(), 1);
  run.play.runSeconds(1);
  // Half a second of slack: from 60.0, one second of play must bring the countdown below 59.5.
  EXPECT_LT(run.gc()->m_GameTime, left - 0.5f) << "the countdown runs again";
}

// A frame runs after each change, so the level gets to see the loss before the focus is back.
// Regaining it must not resume the level: the test expects the panel to be up afterwards.
void focusLostAndRegained(LevelRun& run) {
  run.engine.setApplicationFocus(false);
  run.play.runFrames(1);
  run.engine.setApplicationFocus(true);
  run.play.runFrames(1);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PauseAndResume,
    ::testing::Values(PauseCase{"P_then_P", [](LevelRun& r) { tap(r, sb::Key::P); },
                                [](LevelRun& r) { tap(r, sb::Key::P); }},
                      PauseCase{"Escape_then_Escape", [](LevelRun& r) { tap(r, sb::Key::Escape); },
                                [](LevelRun& r) { tap(r, sb::Key::Escape); }},
                      PauseCase{"FocusLoss_then_Escape", focusLostAndRegained,
                                [](LevelRun& r) { tap(r, sb::Key::Escape); }},
                      PauseCase{"FocusLoss_then_Resume", focusLostAndRegained,
                                [](LevelRun& r) { ASSERT_TRUE(r.play.press("Canvas/pnlpause/BTNResume")); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelKeys, EscapeAtTheInstructionOpensThePauseAndASecondOneReturnsToIt) {
  LevelRun run;
  ASSERT_TRUE(run.open("Baked School Bus", 1));
  tap(run, sb::Key::Escape);
  EXPECT_TRUE(run.play.shown(kPause));
  EXPECT_EQ(run.engine.time().timeScale(), 0);
  tap(run, sb::Key::Escape);
  EXPECT_FALSE(run.play.shown(kPause));
  EXPECT_TRUE(run.play.shown("Canvas/instructionpnl")) << "the level has not begun";
  EXPECT_FALSE(run.gc()->m_IsGameStarted);
  // Pressed only once the pause panel is closed, so the key reaches the instruction, which is on
  // top again.
  tap(run, sb::Key::Return);
  EXPECT_TRUE(run.gc()->m_IsGameStarted) << "Return confirms the instruction";
}

TEST(LevelKeys, AFocusLossOnAnEndedLevelLeavesItsPanelAlone) {
  LevelRun run;
  startLevel(run);
  run.gc()->m_GameTime = 0.1f;  // the level's own countdown ends it
  // At 60 Hz the 0.1 s left is used up in six frames; ten leave a small margin.
  run.play.runFrames(10);
  ASSERT_TRUE(run.play.shown("Canvas/levelfailpnl"));
  run.engine.setApplicationFocus(false);
  run.play.runFrames(1);
  EXPECT_FALSE(run.play.shown(kPause));
}

struct EndCase {
  const char* name;
  const char* panel;
  // Brings the end about on the running level; `panel` must be showing two frames later.
  std::function<void(GameController&)> end;
};

class EscapeOnAnEndPanel : public ::testing::TestWithParam<EndCase> {};

TEST_P(EscapeOnAnEndPanel, GoesHome) {
  LevelRun run;
  startLevel(run);
  GetParam().end(*run.gc());
  run.play.runFrames(2);
  ASSERT_TRUE(run.play.shown(GetParam().panel));
  // P is tried before Escape because Escape leaves the level, and with it the panel under test.
  tap(run, sb::Key::P);
  EXPECT_FALSE(run.play.shown(kPause)) << "the end panel covers the Pause button";
  tap(run, sb::Key::Escape);
  EXPECT_TRUE(run.play.waitForScene("MainMenu", 5));
}

// The failing row leaves 0.01 s, less than one frame of about 0.017 s, so the countdown runs out
// within the two frames that the test waits.
INSTANTIATE_TEST_SUITE_P(Panels, EscapeOnAnEndPanel,
                         ::testing::Values(EndCase{"Complete", "Canvas/leveluppnl",
                                                   [](GameController& gc) { gc.levelcomplete(); }},
                                           EndCase{"Fail", "Canvas/levelfailpnl",
                                                   [](GameController& gc) { gc.m_GameTime = 0.01f; }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
