// The car wash end to end as the headless runner plays it: from the mode screen into the mini-game, the menu
// bot washing two vehicles by the pointer alone, the stars counted up, out to the start-up scene, and a
// restart that keeps the total.
#include <gtest/gtest.h>

#include <string>

#include "carwash/_2d_game_data.h"
#include "scripted_wash.h"
#include "support/temp_folder.h"

namespace {

/// The game on `folder`, as the app starts on it.
struct AppRun : wash_test::ScriptedWash {
  explicit AppRun(const std::filesystem::path& folder) : ScriptedWash(5, folder) {}
};

const std::string kIntoTheCarWash = wash_test::kScriptIntoTheCarWash + R"(wait 0.3
autopilot on
scene SelectCar
scene Gameplay
wait 80
scene SelectCar
frames 2
)";

constexpr std::string_view kAnotherWash = R"(wait 0.5
autopilot on
scene Gameplay
wait 80
scene SelectCar
frames 2
)";

TEST(CarWashMenuBot, WashesTwoVehiclesCountsTheStarsUpAndLeavesForTheStartUpSceneKeepingTheTotal) {
  sb::test::TempFolder folder;
  int total = 0;
  {
    AppRun game(folder.path());
    ASSERT_TRUE(game.passes(kIntoTheCarWash)) << game.story();
    const int afterFirst = _2DGameData::TotalStars;
    EXPECT_GT(afterFirst, 10) << "the day's reward and the first wash";
    EXPECT_EQ(game.stars(), std::to_string(afterFirst - _2DGameData::CollectedStars))
        << "the old total first";
    ASSERT_TRUE(game.passes("wait 4\n")) << game.story();
    EXPECT_EQ(game.stars(), std::to_string(afterFirst)) << "then counted up";

    ASSERT_TRUE(game.passes(kAnotherWash)) << game.story();
    const int washed = ItemsSlider::ActiveItemNo;
    EXPECT_EQ(washed, 3) << "the bot swiped on once more";
    const int afterSecond = _2DGameData::TotalStars;
    EXPECT_GT(afterSecond, afterFirst);
    EXPECT_EQ(game.stars(), std::to_string(afterFirst));
    ASSERT_TRUE(game.passes("wait 4\n")) << game.story();
    EXPECT_EQ(game.stars(), std::to_string(afterSecond));

    ASSERT_TRUE(
        game.passes("click Canvas/btnBack\nscene MainScene\nwait 1\nclick Canvas/btnBack\nscene Start\n"))
        << game.story();
    total = afterSecond;
  }
  AppRun again(folder.path());
  _2DGameData::Init(again.engine.prefs(), again.engine.log());
  EXPECT_EQ(_2DGameData::TotalStars, total);
}

}  // namespace
