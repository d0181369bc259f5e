// The car wash end to end as the headless runner plays it: from the mode screen into the mini-game, the menu
// bot washing two vehicles by the pointer alone, the stars counted up, out to the start-up scene, and a
// restart that keeps the total.
#include <gtest/gtest.h>

#include <sstream>

#include "app/game_setup.h"
#include "app/headless_runner.h"
#include "carwash/_2d_game_data.h"
#include "menu_statics.h"
#include "platform/core/engine.h"
#include "platform/harness/play_harness.h"
#include "platform/store/prefs.h"
#include "support/temp_folder.h"

namespace {

struct AppRun {
  sb::Engine engine;
  sb::PlayHarness play{engine};
  std::ostringstream transcript;
  app::HeadlessRunner runner{engine, play, app::gameHooks(), transcript};

  explicit AppRun(const std::filesystem::path& folder) : engine(def(folder)) {
    wash_test::resetMenuStatics();
    app::useHeadlessCalendar();
    engine.prefs().setFsync(false);
    app::startGame(engine);
  }
  ~AppRun() {
    engine.shutdown();
    wash_test::resetMenuStatics();
  }
  static sb::EngineDef def(const std::filesystem::path& folder) {
    sb::EngineDef d;
    d.dataFolder = folder;
    d.seed = 5;
    return d;
  }
  bool run(std::string_view text) {
    app::ScriptError error;
    auto script = app::parseScript(text, error);
    EXPECT_TRUE(script) << error.line << ": " << error.message;
    return script && runner.run(*script) == app::RunResult::Passed;
  }
  /// The bots' steps and every warning, for a failure's message.
  std::string story() {
    std::string out = transcript.str();
    for (const auto& line : engine.log().lines())
      if (line.text.find("bot:") != std::string::npos || line.level != sb::LogLevel::Info)
        out += line.text + "\n";
    return out;
  }
  std::string stars() const { return play.text("Canvas/StarsPill/Stars").value_or("<none>"); }
};

constexpr std::string_view kIntoTheCarWash = R"(scene Start
click StartCanvas/Consent
scene MainMenu
click MainMenuCanvas/Tutorial/Ok
click MainMenuCanvas/MenuPanel/Play
scene Shop
wait 1
click Garage/Play
scene ModeSelection
click ModeCanvas/CarWash
scene Splash
scene MainScene
wait 0.3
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
    ASSERT_TRUE(game.run(kIntoTheCarWash)) << game.story();
    const int afterFirst = _2DGameData::TotalStars;
    EXPECT_GT(afterFirst, 10) << "the day's reward and the first wash";
    EXPECT_EQ(game.stars(), std::to_string(afterFirst - _2DGameData::CollectedStars))
        << "the old total first";
    ASSERT_TRUE(game.run("wait 4\n")) << game.story();
    EXPECT_EQ(game.stars(), std::to_string(afterFirst)) << "then counted up";

    ASSERT_TRUE(game.run(kAnotherWash)) << game.story();
    const int washed = ItemsSlider::ActiveItemNo;
    EXPECT_EQ(washed, 3) << "the bot swiped on once more";
    const int afterSecond = _2DGameData::TotalStars;
    EXPECT_GT(afterSecond, afterFirst);
    EXPECT_EQ(game.stars(), std::to_string(afterFirst));
    ASSERT_TRUE(game.run("wait 4\n")) << game.story();
    EXPECT_EQ(game.stars(), std::to_string(afterSecond));

    ASSERT_TRUE(
        game.run("click Canvas/btnBack\nscene MainScene\nwait 1\nclick Canvas/btnBack\nscene Start\n"))
        << game.story();
    total = afterSecond;
  }
  AppRun again(folder.path());
  _2DGameData::Init(again.engine.prefs(), again.engine.log());
  EXPECT_EQ(_2DGameData::TotalStars, total);
}

}  // namespace
