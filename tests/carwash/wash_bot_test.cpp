// End to end: the bot washes every vehicle through the pointer alone, and the stars reach the total and "Data1".
#include <gtest/gtest.h>

#include <iostream>

#include "wash_game.h"

namespace {

using wash_test::WashGame;

bool washWithTheBot(WashGame& game) {
  game.engine.findObjectOfType<WashBot>(true)->setEnabled(true);
  const bool ended = game.play.waitForScene("SelectCar", 240);
  if (!ended)
    for (const auto& line : game.engine.log().lines())
      if (line.text.find("bot") != std::string::npos) std::cerr << line.text << "\n";
  return ended;
}

class EveryVehicle : public ::testing::TestWithParam<int> {};

TEST_P(EveryVehicle, IsWashedByTheBotAndItsStarsAreStored) {
  WashGame game(GetParam(), 100 + static_cast<std::uint64_t>(GetParam()));
  ASSERT_TRUE(washWithTheBot(game)) << _2DGameData::VehicleDataList[static_cast<std::size_t>(GetParam())].name;
  // Six tool slots, five stars each; the bot may leave a tool short, never a half.
  EXPECT_GE(_2DGameData::CollectedStars, 25);
  EXPECT_EQ(_2DGameData::TotalStars, _2DGameData::CollectedStars);
  EXPECT_EQ(star_code::decode(game.engine.prefs().getString("Data1")), _2DGameData::TotalStars);
  EXPECT_EQ(game.engine.time().timeScale(), 1.f);
  EXPECT_EQ(_2DGameData::TutorialShown, 1);
  // A first wash: the bot takes each tool and Next where the help hand points, and still finishes every
  // tool, each to its fifth star.
  int followed = 0, followedToNext = 0, tools = 0;
  for (const auto& line : game.engine.log().lines()) {
    tools += line.text.find("bot: tool ") != std::string::npos;
    followed += line.text.find("bot: follows the hand to btn") != std::string::npos;
    followedToNext += line.text.find("bot: follows the hand to btnNext") != std::string::npos;
  }
  EXPECT_EQ(followed, tools + 2) << "every tool and Next twice";
  EXPECT_EQ(followedToNext, 2);
  for (const auto& line : game.engine.log().lines())
    for (int id = 1; id <= 11; ++id)
      if (line.text.find("bot: tool " + std::to_string(id) + " done") != std::string::npos) {
        EXPECT_NE(line.text.find("5 stars"), std::string::npos) << line.text;
      }
}

INSTANTIATE_TEST_SUITE_P(CarWash, EveryVehicle, ::testing::Range(0, 22));

}  // namespace
