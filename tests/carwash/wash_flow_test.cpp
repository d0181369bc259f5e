// The wash's flow on the real scene: the halves and Next, the brush undone by new bubbles, wax over polish,
// the wheel rules, and home during the test drive.
#include <gtest/gtest.h>

#include "carwash/button_select_tool.h"
#include "platform/anim/animator.h"
#include "platform/ui/image.h"
#include "carwash/sound_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "wash_game.h"

namespace {

using wash_test::seedWhere;
using wash_test::WashGame;

// Plain substring search. Ids are written with two digits, so "06" is the key for tool 6, and a
// pattern such as "07," takes in the comma that follows the entry.
bool has(const std::string& list, const char* id) { return list.find(id) != std::string::npos; }

// Gives one star to the tool with this id. Ids 6 and 7 have no case and fall through to default
// without a star, so a caller that needs a star from each tool must have both removed.
void starFor(_2DGameplay& flow, int id) {
  switch (id) {
    case 1: flow.AddStarLeaves(); break;
    case 2: flow.AddStarBranch(); break;
    case 3: flow.AddStarDirt(); break;
    case 4: flow.AddStarStains(); break;
    case 5: flow.AddStarWheelBrush(1, 7); break;
    case 8: flow.AddStarWaxCar(); break;
    case 9: flow.AddStarPolishCar(); break;
    case 10: flow.AddStarInflateTires(1, 8); break;
    case 11: flow.AddStarFuel(); break;
    default: break;
  }
}

TEST(WashFlow, OneStarOnEachRemainingToolOfAHalfShowsNextAndTheWashScoresWhatWasEarned) {
  // A vehicle without the bubble pair, so every first-half tool has a star call.
  const auto seed = seedWhere(0, [](const std::string& removed) { return has(removed, "06"); });
  // seedWhere starts at 1 and returns 0 when no seed below 500 fits, so 0 can only mean that the
  // search failed.
  ASSERT_NE(seed, 0u);
  WashGame game(0, seed);
  game.skipIntroduction();
  _2DGameplay& flow = game.flow();
  std::vector<int> remaining;
  for (int id = 1; id <= 7; ++id)
    if (!game.listed(flow.RemovedToolsList, id)) remaining.push_back(id);
  ASSERT_EQ(remaining.size(), 4u);
  for (std::size_t i = 0; i < remaining.size(); ++i) {
    // Checked before each star, so Next has to stay hidden until the last remaining tool has been
    // given its own.
    EXPECT_FALSE(flow.ButtonNext->activeSelf()) << "before tool " << remaining[i];
    starFor(flow, remaining[i]);
  }
  EXPECT_TRUE(flow.ButtonNext->activeSelf());

  ASSERT_TRUE(game.play.press("btnNext"));
  game.play.runFrames(2);
  EXPECT_TRUE(MoveVehicle::bMoveDown);
  // The first Next sets bMoveDown within two frames, and the flag has to be down again after 8.6
  // s, when the second row of tools is showing.
  game.runSeconds(8.6);
  EXPECT_FALSE(MoveVehicle::bMoveDown);
  EXPECT_TRUE(flow.ToolsButtonsHolder2->activeSelf());
  for (int id = 8; id <= 11; ++id)
    if (!game.listed(flow.RemovedToolsList, id)) starFor(flow, id);
  ASSERT_TRUE(flow.ButtonNext->activeSelf());
  ASSERT_TRUE(game.play.press("btnNext"));
  game.runSeconds(1.5);
  // One star for each tool left: four in the first half and two among ids 8 to 11 make 6. The
  // constructor resets the game data, so the total equals this single wash.
  EXPECT_EQ(_2DGameData::CollectedStars, 6);
  EXPECT_EQ(_2DGameData::TotalStars, 6);
  EXPECT_EQ(star_code::decode(game.engine.prefs().getString("Data1")), 6);
  EXPECT_EQ(game.engine.prefs().getInt("TUTORIAL"), 1);
  EXPECT_TRUE(game.engine.log().has("IncrementCarCompletedCount"));
}

TEST(WashFlow, BubblesLaidAgainTakeTheRotatingBrushsStarsAway) {
  const auto seed = seedWhere(0, [](const std::string& removed) { return !has(removed, "06"); });
  ASSERT_NE(seed, 0u);
  WashGame game(0, seed);
  game.skipIntroduction();
  _2DGameplay& flow = game.flow();
  sb::Object& sponge = *flow.Sponge;
  // Holds the pointer button and puts the sponge on each bubble point for 0.12 s, about seven
  // frames at 60 Hz, then releases it and lets another 0.1 s pass. The tool must already be chosen
  // with Bubbles().
  auto foam = [&] {
    game.engine.input().setPointerButton(0, true);
    for (sb::Object* point : flow.bubblesHolder->children()) {
      sponge.transform().setPosition(point->transform().position());
      game.runSeconds(0.12);
    }
    game.engine.input().setPointerButton(0, false);
    game.runSeconds(0.1);
  };
  flow.Bubbles();
  foam();
  EXPECT_EQ(flow.starsBubbles, 5);
  flow.ClearBubbles();
  // The brush's results are read only after tutorialState has emptied. If that takes more than 20
  // s the assert ends the test here.
  ASSERT_TRUE(game.runUntil([&] { return _2DTutorial::tutorialState.empty(); }, 20));
  EXPECT_EQ(flow.starsRotatingBrush, 5);
  EXPECT_TRUE(has(flow.AllCompletedToolActions, "07,"));
  EXPECT_EQ(flow.bubblesCount, 0);

  flow.Bubbles();
  foam();
  // The second foam takes back everything the brush had: its five stars, its "07," entry and the
  // stars on its button. The bubbles themselves still stand at five.
  EXPECT_EQ(flow.starsRotatingBrush, 0);
  EXPECT_FALSE(has(flow.AllCompletedToolActions, "07,"));
  EXPECT_EQ(flow.starsBubbles, 5);
  auto* brushButton = game.engine.find("btnRotatingBrush")->getComponent<ButtonSelectTool>();
  ASSERT_NE(brushButton, nullptr);
  EXPECT_EQ(brushButton->stars(), 0);
  EXPECT_FALSE(flow.IsFirstHalfComplete());
}

TEST(WashFlow, WaxingAfterPolishingClearsThePolishStars) {
  const auto seed = seedWhere(0, [](const std::string& removed) { return has(removed, "10"); });
  ASSERT_NE(seed, 0u);
  WashGame game(0, seed);
  game.skipIntroduction();
  _2DGameplay& flow = game.flow();
  flow.AddStarWaxCar();
  flow.AddStarPolishCar();
  flow.AddStarPolishCar();
  EXPECT_EQ(flow.starsPolishCar, 2);
  // Wax goes from 1 to 2 as usual, while the same call drops polish from 2 to 0.
  flow.AddStarWaxCar();
  EXPECT_EQ(flow.starsWaxCar, 2);
  EXPECT_EQ(flow.starsPolishCar, 0);
}

TEST(WashFlow, WheelCallsCountOnlyWhenTheyFitTheVehiclesWheels) {
  struct Case {
    int wheels, wheel, state;
    bool counts;
  };
  // Columns are the vehicle's wheel count, the wheel reported, the state and whether a star is
  // due. Wheel 1 counts at state 4 but not at 5, wheels 2 and 3 count at 7, a wheel beyond the
  // count gives nothing, and neither does a vehicle with no wheels.
  const Case cases[] = {{2, 1, 4, true},  {2, 2, 7, true},  {2, 3, 7, false}, {2, 1, 5, false}, {3, 1, 4, true},
                        {3, 2, 7, true},  {3, 3, 4, false}, {3, 3, 7, true},  {0, 1, 7, false}};
  WashGame game(0);
  _2DGameplay& flow = game.flow();
  for (const Case& c : cases) {
    flow.starsCleanWheelBrush = 0;
    // Both start flags are set by hand because a first call counts whatever its arguments; with
    // them false, the cases that expect no star would get one.
    flow.bStartWheelBrush = true;
    flow.starsInflateTires = 0;
    flow.bStartInflatation = true;
    MoveVehicle::wheelsCount = c.wheels;
    flow.AddStarWheelBrush(c.wheel, c.state);
    // Inflation reports 8 where the brush reports 7, so 7 is translated and the other states pass
    // unchanged.
    flow.AddStarInflateTires(c.wheel, c.state == 7 ? 8 : c.state);
    EXPECT_EQ(flow.starsCleanWheelBrush, c.counts ? 1 : 0) << c.wheels << " wheels, wheel " << c.wheel << " state " << c.state;
    EXPECT_EQ(flow.starsInflateTires, c.counts ? 1 : 0) << c.wheels << " wheels, wheel " << c.wheel;
  }
  // The first call always counts.
  flow.starsCleanWheelBrush = 0;
  flow.bStartWheelBrush = false;
  // wheelsCount is still 0 from the last case, so neither wheel 3 nor state 0 fits, and the star
  // can come only from the first-call rule.
  flow.AddStarWheelBrush(3, 0);
  EXPECT_EQ(flow.starsCleanWheelBrush, 1);
}

TEST(WashFlow, AToolGivesAtMostFiveStarsAndTheFifthPutsItAway) {
  WashGame game(0);
  game.skipIntroduction();
  _2DGameplay& flow = game.flow();
  flow.CleanDirt();
  game.runSeconds(0.1);
  ASSERT_TRUE(flow.isToolOn(3));
  // Seven calls for five places: the fifth star puts the tool away, and the last two must leave
  // the count at 5.
  for (int i = 0; i < 7; ++i) flow.AddStarDirt();
  EXPECT_EQ(flow.starsCleanDirt, 5);
  EXPECT_FALSE(flow.isToolOn(3));
  EXPECT_EQ(game.engine.find("btnCleanDirt")->getComponent<ButtonSelectTool>()->stars(), 5);
}

TEST(WashFlow, UntilTheTutorialIsDoneEachFifthStarBringsHelpBackSoonAndMakesTheNextToolGlow) {
  for (int tutorialShown : {0, 1}) {
    WashGame game(0);
    // Set after construction, because the constructor calls ResetForTests.
    _2DGameData::TutorialShown = tutorialShown;
    game.skipIntroduction();
    _2DGameplay& flow = game.flow();
    flow.CleanDirt();
    for (int i = 0; i < 5; ++i) flow.AddStarDirt();
    EXPECT_FLOAT_EQ(_2DTutorial::timeWaitToShowHelp, tutorialShown ? _2DTutorial::PeriodToShowHelp : 1.f);
    // Dirt is tool 3 and is now full, so the next tool must have a higher id.
    const int next = flow.nextTool;
    ASSERT_GT(next, 3);
    static const char* names[] = {"", "btnCleanLeaves", "btnCutBranches", "btnCleanDirt", "btnCleanStains",
                                  "btnWheelBrush", "btnBubbles", "btnRotatingBrush"};
    // The names are indexed by tool id, with an empty entry for 0. This keeps the lookup below
    // inside the table, whose last index is 7.
    ASSERT_LE(next, 7);
    auto* glow = game.engine.find(names[next])->getComponent<sb::Animator>();
    // No glow at 0.9 s and a glow at 1.2 s bracket the one-second delay. Both checks run for
    // either value of TutorialShown.
    game.runSeconds(0.9);
    EXPECT_FALSE(glow->getCurrentAnimatorStateInfo(0).isName("Glow"));
    game.runSeconds(0.3);
    EXPECT_TRUE(glow->getCurrentAnimatorStateInfo(0).isName("Glow")) << "tool " << next << " glows a second later";
  }
}

TEST(WashFlow, RestartWashesTheSameVehicleAfresh) {
  WashGame game(5);
  game.skipIntroduction();
  game.flow().CleanDirt();
  game.flow().AddStarDirt();
  ASSERT_TRUE(game.play.press("btnRestart"));
  game.runSeconds(1.5);
  // The scene name is the same before and after, so it is the star count back at 0 that shows a
  // new wash. flow() and stage() are called again because the restart replaces their objects.
  ASSERT_EQ(game.play.sceneName(), "Gameplay");
  EXPECT_EQ(game.flow().starsCleanDirt, 0);
  EXPECT_EQ(game.stage().SelectedVehicle, 5);
}

TEST(WashFlow, HomeDuringTheTestDriveRestoresTimeScaleOneAndStopsTheDrivingSound) {
  WashGame game(0);
  game.skipIntroduction();
  MoveVehicle::bTestDrive = true;
  game.runSeconds(5.5);
  MoveVehicle& stage = game.stage();
  // The pedal is never released in this test, so it is still held when Home is pressed.
  stage.btnGasPedalPressed();
  game.runSeconds(3);
  ASSERT_GT(game.engine.time().timeScale(), 1.5f);
  sb::AudioSource* drive = SoundManager::Instance->source("CarDrive");
  ASSERT_TRUE(drive && drive->isPlaying());

  game.flow().btnHomeClicked();
  // Read before another frame runs: btnHomeClicked itself must restore the scale.
  EXPECT_EQ(game.engine.time().timeScale(), 1.f);
  game.play.runFrames(3);  // the engine's sound fades out over a few frames
  EXPECT_FALSE(drive->isPlaying());
  EXPECT_FALSE(MoveVehicle::bTestDrive);
  game.runSeconds(0.5);
  EXPECT_EQ(game.engine.time().timeScale(), 1.f) << "the held pedal must not speed the game up again";
  EXPECT_TRUE(game.play.waitForScene("SelectCar", 2));
  EXPECT_TRUE(game.engine.log().has("IncrementHomeButtonClickedCount"));
  EXPECT_EQ(_2DGameData::TotalStars, 0);
}

TEST(WashFlow, EscapePressesHome) {
  WashGame game(3);
  game.skipIntroduction();
  game.play.holdKey(sb::Key::Escape, 0.05);
  EXPECT_TRUE(game.play.waitForScene("SelectCar", 2));
}

TEST(WashFlow, AVehicleWithoutStainsNeverGetsTheWaterGun) {
  // The tools removed depend on the seed, so twelve selections are tried, each in a new game.
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    WashGame game(2, seed);  // the tractor has no stains
    EXPECT_TRUE(game.listed(game.flow().RemovedToolsList, 4)) << game.flow().RemovedToolsList;
  }
}

}  // namespace

namespace {

TEST(ScreenFader, IgnoresASecondSceneChangeWhileOneIsUnderWayAndBlocksInputMeanwhile) {
  WashGame game(0);
  game.skipIntroduction();
  LevelTransition& fader = *LevelTransition::instance;
  fader.HideScene("SelectCar");
  fader.HideScene("Gameplay");
  EXPECT_TRUE(game.engine.find("BlockAll")->getComponent<sb::Image>()->raycastTarget);
  ASSERT_TRUE(game.play.waitForScene("SelectCar", 1.5));
  // Waits on after the arrival, so that a change to "Gameplay" that had merely been queued would
  // have time to show.
  game.runSeconds(1.5);
  EXPECT_EQ(game.play.sceneName(), "SelectCar");
}

}  // namespace
