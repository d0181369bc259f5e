// Recording a run: the written script replays to the same state, and a replay records the same script.
#include <gtest/gtest.h>

#include <string>

#include "app/state_hash.h"
#include "platform/harness/recorder.h"
#include "support/scripted_game.h"

namespace {

struct Recorded {
  std::string recording;
  std::uint64_t hash = 0;
  app::RunResult result = app::RunResult::BadScript;
  std::string transcript;
};

/// Runs a script on a fresh game while recording it.
Recorded recordRun(std::string_view text) {
  sb::test::ScriptedGame game(11);
  app::startGame(game.engine);
  sb::Recorder recorder(game.engine);
  game.runner.record(recorder);
  app::ScriptError error;
  auto script = app::parseScript(text, error);
  EXPECT_TRUE(script) << error.line << ": " << error.message << "\n" << text;
  Recorded run;
  if (!script) return run;
  run.result = game.runner.run(*script);
  run.hash = app::stateHash(game.engine);
  run.recording = recorder.script();
  run.transcript = game.transcript.str();
  return run;
}

// Key holds, keys held together, clicks, a straight drag and an uneven one, the wheel, a held axis, a
// scene opened by name, two fingers and a focus loss.
constexpr std::string_view kPlayed = R"(set-key Mode text City_Day
scene Start
click StartCanvas/Consent
scene MainMenu
click MainMenuCanvas/Tutorial/Ok
load LevelSelection
drag LevelCanvas/LevelList 640 300 1540 300 0.5
scroll 0 -1
pointer 100 100 up
frames 3
pointer 640 300 down
frames 1
pointer 700 310 down
frames 2
pointer 900 290 down
frames 1
pointer 900 290 up
frames 1
click LevelCanvas/LevelList/Content/1
scene Baked School Bus
wait 1
click Canvas/tutorial/Got it
click Canvas/instructionpnl/BTNOk
key Up 2
press Up
frames 20
press Right
wait 0.5
release Right
key Space 0.3
axis Horizontal -0.5
wait 0.4
axis Horizontal off
touches 0 300 200 0 0 began 1 900 150 0 0 began
frames 2
touches 0 320 200 20 0 moved 1 900 150 0 0 stationary
frames 1
touches 0 320 200 0 0 ended 1 900 150 0 0 ended
frames 1
touches none
release Up
focus lost
wait 0.2
focus gained
wait 1
)";

TEST(Recording, ARecordedRunReplaysToTheSameStateAndRecordsTheSameScript) {
  const Recorded played = recordRun(kPlayed);
  ASSERT_EQ(played.result, app::RunResult::Passed) << played.transcript;
  // The readable forms where they give the same frames, the precise ones where keys overlap.
  for (const char* line :
       {"set-key Mode text City_Day\n", "click StartCanvas/Consent\n", "load LevelSelection\n",
        "drag LevelCanvas/LevelList 640 300 1540 300 0.5\n", "scroll 0 -1\n", "key Up 2\n", "press Right\n",
        "release Up\n", "focus lost\n", "wait 1\n", "# drag on LevelCanvas/LevelList\npointer 640 300 down\n",
        "axis Horizontal -0.5\n", "touches 0 320 200 20 0 moved 1 900 150 0 0 stationary\n",
        "touches none\n"})
    EXPECT_NE(played.recording.find(line), std::string::npos) << "no '" << line << "' in\n"
                                                              << played.recording;

  const Recorded replayed = recordRun(played.recording);
  ASSERT_EQ(replayed.result, app::RunResult::Passed) << replayed.transcript;
  EXPECT_EQ(replayed.hash, played.hash) << played.recording;
  EXPECT_EQ(replayed.recording, played.recording);
}

}  // namespace
