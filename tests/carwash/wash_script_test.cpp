// The wash as the headless runner plays it: from the mode screen through the car selection into "Gameplay",
// "autopilot on", and back at "SelectCar" with the stars stored; the same seed gives the same run.
#include <gtest/gtest.h>

#include <string>

#include "app/state_hash.h"
#include "carwash/_2d_game_data.h"
#include "carwash/_2d_tutorial.h"
#include "carwash/items_slider.h"
#include "carwash/level_transition.h"
#include "scripted_wash.h"

namespace {

using Game = wash_test::ScriptedWash;

const std::string kWashTheFireTruck = wash_test::kScriptIntoTheCarWash + R"(wait 2
click Canvas/DailyReward/AnimationHolder/Body/Collect
wait 2.5
click Canvas/btnPlay
scene SelectCar
wait 1.2
click Canvas/Next
wait 0.5
click Canvas/Next
wait 0.5
click Canvas/Next
wait 0.5
expect-text Canvas/CarName FIRE TRUCK
pointer 640 330 down
frames 1
pointer 640 330 up
frames 1
scene Gameplay
autopilot on
wait 60
scene SelectCar
wait 1.3
expect-key TUTORIAL 1
)";

TEST(WashScript, ThePlayersRoadIntoAWashAndTheBotBackOutStoresTheStars) {
  std::uint64_t hashes[2] = {};
  for (auto& hash : hashes) {
    Game game(11);
    ASSERT_EQ(game.run(kWashTheFireTruck), app::RunResult::Passed) << game.transcript.str();
    EXPECT_GE(_2DGameData::TotalStars, 25);
    EXPECT_EQ(star_code::decode(game.engine.prefs().getString("Data1")), _2DGameData::TotalStars);
    EXPECT_TRUE(game.play.shown("Canvas/PopUpCongrats")) << "the stars just won are shown";
    EXPECT_EQ(*game.play.text("Canvas/CarName"), "FIRE TRUCK");
    hash = app::stateHash(game.engine);
  }
  EXPECT_EQ(hashes[0], hashes[1]);
}

}  // namespace
