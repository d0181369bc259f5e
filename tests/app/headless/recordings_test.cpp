// Committed recordings of level 1 of each driving scene: the player's input alone completes the level.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "platform/store/atomic_file.h"
#include "support/scripted_game.h"

namespace {

const std::filesystem::path kRecordings =
    std::filesystem::path(SB_SOURCE_DIR) / "tests/app/headless/recordings";

// Each `.play` file was written by `schoolbus --headless --script NAME.source --record NAME.play`; the
// source lets the autopilot drive, the recording holds only what it pressed. Record again after a change to
// a level or to the bus's handling.
TEST(Recordings, EachDrivingSceneIsCompletedByTheRecordedInputAloneThroughTheMenus) {
  int played = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kRecordings)) {
    if (entry.path().extension() != ".play") continue;
    SCOPED_TRACE(entry.path().filename().string());
    ++played;
    const auto text = sb::readWholeFile(entry.path());
    ASSERT_TRUE(text);
    std::smatch seed;
    ASSERT_TRUE(std::regex_search(*text, seed, std::regex("--seed (\\d+)"))) << "the header names the seed";
    EXPECT_FALSE(std::regex_search(*text, std::regex("(^|\\n)autopilot "))) << "no bot in a recording";

    sb::test::ScriptedGame game(std::stoull(seed[1]));
    app::startGame(game.engine);
    // The recording ends with the source's check that the level's complete panel shows.
    EXPECT_EQ(game.run(*text), app::RunResult::Passed) << game.transcript.str().substr(0, 4000);
    game.engine.shutdown();
  }
  EXPECT_EQ(played, 4) << "city by day, city by night, off road, parking";
}

}  // namespace
