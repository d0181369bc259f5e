// The wash as the headless runner plays it: from the mode screen through the car selection into "Gameplay",
// "autopilot on", and back at "SelectCar" with the stars stored; the same seed gives the same run.
#include <gtest/gtest.h>

#include <sstream>

#include "app/game_setup.h"
#include "app/headless_runner.h"
#include "app/state_hash.h"
#include "carwash/_2d_game_data.h"
#include "carwash/_2d_tutorial.h"
#include "carwash/items_slider.h"
#include "carwash/level_transition.h"
#include "platform/core/engine.h"
#include "platform/harness/play_harness.h"
#include "platform/store/prefs.h"
#include "support/temp_folder.h"
#include "menu_statics.h"

namespace {

struct Game {
  sb::test::TempFolder folder;
  sb::Engine engine;
  sb::PlayHarness play{engine};
  std::ostringstream transcript;
  app::HeadlessRunner runner{engine, play, app::gameHooks(), transcript};

  explicit Game(std::uint64_t seed) : engine(def(folder.path(), seed)) {
    wash_test::resetMenuStatics();  // a fresh start of the app
    app::useHeadlessCalendar();
    app::startGame(engine);
  }
  ~Game() { _2DGameData::ResetForTests(); }
  static sb::EngineDef def(const std::filesystem::path& folder, std::uint64_t seed) {
    sb::EngineDef d;
    d.dataFolder = folder;
    d.seed = seed;
    return d;
  }
  app::RunResult run(std::string_view text) {
    app::ScriptError error;
    auto script = app::parseScript(text, error);
    EXPECT_TRUE(script) << error.line << ": " << error.message;
    return script ? runner.run(*script) : app::RunResult::BadScript;
  }
};

constexpr std::string_view kWashTheFireTruck = R"(scene Start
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
wait 2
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
