// End to end: the bot washes vehicles through the pointer alone, and the stars reach the total and "Data1".
#include <gtest/gtest.h>

#include <iostream>

#include "wash_game.h"

namespace {

using wash_test::WashGame;

void washWithTheBot(WashGame& game) {
  game.engine.findObjectOfType<WashBot>(true)->setEnabled(true);
  const bool ended = game.play.waitForScene("SelectCar", 240);
  if (!ended)
    for (const auto& line : game.engine.log().lines()) std::cerr << line.text << "\n";
  ASSERT_TRUE(ended) << "the wash did not end";
}

TEST(WashBot, WashesOneVehicleAndAddsItsStarsToTheStoredTotal) {
  WashGame game(0);
  washWithTheBot(game);
  EXPECT_GT(_2DGameData::CollectedStars, 20);
  EXPECT_EQ(_2DGameData::TotalStars, _2DGameData::CollectedStars);
  EXPECT_EQ(star_code::decode(game.engine.prefs().getString("Data1")), _2DGameData::TotalStars);
  EXPECT_EQ(game.engine.time().timeScale(), 1.f);
}

}  // namespace
