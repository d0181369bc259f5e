// The help pointer on the real wash scene: the button hint turned 120° at the next tool (or at Next once a half is
// done), the drag hint from a tool's start mark to work still left, no hint without work, and the hand shown.
#include <gtest/gtest.h>

#include <cmath>

#include "carwash/hose_tool.h"
#include "carwash/pointer_hand.h"
#include "carwash/tool_ids.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "wash_game.h"

namespace {

using wash_test::WashGame;

// Both lookups are dereferenced unchecked, so this is for a scene that has the Tutorial object.
_2DTutorial& pointer(WashGame& game) { return *game.engine.find("Tutorial")->getComponent<_2DTutorial>(); }

// Degrees about z, the axis that turns the hand within the picture.
float turn(WashGame& game) { return game.engine.find("Tutorial")->transform().eulerAngles().z; }

/// Where a UI element's middle lies in the stage's world.
sb::Vector3 worldOfButton(WashGame& game, const char* name) {
  const sb::Vector2 c = sb::RectTransform::of(*game.engine.find(name)).screenRect().center();
  // The point is taken at depth 10 and then flattened to z = 0, because the tests add plane
  // offsets to it and one compares it by full 3D distance.
  sb::Vector3 w = sb::Camera::main(game.engine)->screenToWorldPoint({c.x, c.y, 10});
  w.z = 0;
  return w;
}

/// The first tool button of the first row that the vehicle got.
const char* firstButton(_2DGameplay& flow) {
  // Tool ids begin at 1 and the name table at 0, so id 3 reads entry 2. Ids on the removed list
  // are passed over, as their buttons are not offered for this vehicle.
  for (int id = 1; id <= 7; ++id)
    if (!wash::listed(flow.RemovedToolsList, id)) return wash::kToolButtonNames[static_cast<std::size_t>(id - 1)].data();
  return "";
}

// The tolerance holds for each axis by itself; z is left out.
void expectNear(sb::Vector3 a, sb::Vector3 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 0.02f) << what;
  EXPECT_NEAR(a.y, b.y, 0.02f) << what;
}

TEST(WashTutorial, WithNoToolInUseTheTurnedHandTapsTheNextToolsButtonAndComesBackAfterItsShortHint) {
  WashGame game(0);
  game.skipIntroduction();
  _2DTutorial& tut = pointer(game);
  auto* hand = game.engine.find("TutorialCanvas/Hand")->getComponent<PointerHand>();
  // The state is waited for, not assumed after a fixed time; the half second after it gives the
  // hand time to appear.
  ASSERT_TRUE(game.runUntil([&] { return _2DTutorial::tutorialState == "buttons"; }, 4));
  game.runSeconds(0.5);
  EXPECT_FALSE(tut.bHidden);
  EXPECT_NEAR(turn(game), 120, 0.5f);
  expectNear(game.engine.find("Tutorial")->transform().position(),
             worldOfButton(game, firstButton(game.flow())) + sb::Vector3{0.5f, 1, 0}, "above the first tool's button");
  EXPECT_GT(hand->shown(), 0.9f) << "the hand is drawn";
  // The short hint ends after 5 s, and after the pause the hand points again.
  game.runSeconds(5);
  EXPECT_TRUE(tut.bHidden);
  EXPECT_LT(hand->shown(), 0.1f);
  EXPECT_TRUE(game.runUntil([&] { return !tut.bHidden; }, 2)) << "a hesitating player is shown the button again";
}

TEST(WashTutorial, OnceEveryToolOfTheHalfIsDoneTheHandPointsAtNext) {
  // Without the bubble pair every first-half tool earns its star by a call.
  const auto seed = wash_test::seedWhere(0, [](const std::string& removed) { return wash::listed(removed, 6); });
  // A seed of 0 means that the search found no vehicle fitting the condition.
  ASSERT_NE(seed, 0u);
  WashGame game(0, seed);
  game.skipIntroduction();
  _2DGameplay& flow = game.flow();
  // The stars are awarded by direct calls in place of washing, so the half is complete without
  // playing any tool.
  flow.AddStarLeaves(), flow.AddStarBranch(), flow.AddStarDirt(), flow.AddStarStains(), flow.AddStarWheelBrush(1, 7);
  flow.HighlightNextTool();
  ASSERT_TRUE(flow.ButtonNext->activeSelf());
  // The first row's tools have ids 1 to 7, so 8 or more means that the flow has moved on to the
  // second row.
  ASSERT_GE(flow.nextTool, 8);
  const sb::Vector3 want = worldOfButton(game, "btnNext") + sb::Vector3{0.2f, 1, 0};
  sb::Object& hand = *game.engine.find("Tutorial");
  // Visibility and place are asked for in the same frame, since a position alone would also match
  // a hidden hand.
  EXPECT_TRUE(game.runUntil([&] { return !pointer(game).bHidden && sb::distance(hand.transform().position(), want) < 0.02f; }, 8))
      << "whether the second row's next tool is wax or the tyres";
  EXPECT_NEAR(turn(game), 120, 0.5f);
}

TEST(WashTutorial, WithAToolOnTheUnturnedHandDragsFromTheToolsMarkToASpotStillDirty) {
  WashGame game(0);
  game.skipIntroduction();
  ASSERT_TRUE(game.play.press("btnCleanDirt"));
  _2DTutorial& tut = pointer(game);
  sb::Object& hand = *game.engine.find("Tutorial");
  const sb::Vector3 mark = game.engine.find("TutPosStart_clean_dirt")->transform().position();
  ASSERT_TRUE(game.runUntil([&] { return !tut.bHidden; }, 2));
  // Full turns drop out: a reading of 360 becomes 720 and then 0.
  EXPECT_NEAR(std::fmod(turn(game) + 360, 360), 0, 0.5f);
  expectNear(hand.transform().position(), mark, "the drag starts at the hose's mark");
  // Its target is one of the spots the hose has still to clean, taken as it stands.
  auto* hose = game.flow().WaterHose->getComponent<HoseTool>();
  bool listedSpot = false;
  // The target is recognised by its position, then its name is looked up in the tool's list. The
  // comma belongs to the search, so that "Dirt1," does not match inside "Dirt10,". Spots this
  // vehicle does not have are skipped.
  for (int i = 1; i <= 5; ++i)
    if (sb::Object* spot = game.engine.find("Dirt" + std::to_string(i)))
      if (sb::distance(spot->transform().position(), tut.endPos) < 1e-3f)
        listedSpot = hose->LeftToBeCleaned.find("Dirt" + std::to_string(i) + ",") != std::string::npos;
  EXPECT_TRUE(listedSpot);
  // The log line marks the end of the drag, so the position is read while the hand is at its
  // target. Earlier phases stay in the log and can be checked afterwards.
  ASSERT_TRUE(game.runUntil([&] { return game.engine.log().has("LiftPointer"); }, 4));
  expectNear(hand.transform().position(), tut.endPos, "the drag ends on the spot");
  EXPECT_TRUE(game.engine.log().has("StartPointing"));
  EXPECT_TRUE(game.engine.log().has("MovePoinnter"));
  // Taking the tool hides the hand at once.
  game.runUntil([&] { return !tut.bHidden; }, 3);
  _2DTutorial::bPause = true;
  // Seven frames are about 0.12 s at 60 Hz, so a short delay passes but waiting for the hint's own
  // end does not.
  game.play.runFrames(7);
  EXPECT_TRUE(tut.bHidden);
  EXPECT_TRUE(game.engine.log().has("HidePointer"));
}

TEST(WashTutorial, AToolWithNothingLeftToDoGivesNoDragHint) {
  // No entries, only empty ones, or names of nothing in the scene.
  for (const char* list : {"", ",,", "NoSuchSpot,"}) {
    WashGame game(0);
    game.skipIntroduction();
    ASSERT_TRUE(game.play.press("btnCleanDirt"));
    // Replaced after the tool is taken, so the hint finds a tool in use whose list leads to no
    // spot.
    game.flow().WaterHose->getComponent<HoseTool>()->LeftToBeCleaned = list;
    // Twice the 2 s within which a drag hint must appear when there is work left.
    game.runSeconds(4);
    EXPECT_TRUE(pointer(game).bHidden) << '"' << list << '"';
    EXPECT_FALSE(game.engine.log().has("StartPointing")) << '"' << list << '"';
  }
}

TEST(WashTutorial, AnOpenMenuHidesADragHintButNotTheButtonHint) {
  // Declared outside the game's block, because the static hook refers to it for as long as the
  // game runs.
  bool menu = true;
  _2DTutorial::isMenuOpen = [&] { return menu; };
  {
    WashGame game(0);
    // Set again once the game stands, so the test's answer is in force whatever its construction
    // did to the static.
    _2DTutorial::isMenuOpen = [&] { return menu; };
    game.skipIntroduction();
    EXPECT_TRUE(game.runUntil([&] { return _2DTutorial::tutorialState == "buttons"; }, 4)) << "no tool: the hint runs";
    menu = false;
    ASSERT_TRUE(game.play.press("btnCleanDirt"));
    _2DTutorial& tut = pointer(game);
    ASSERT_TRUE(game.runUntil([&] { return !tut.bHidden; }, 2));
    menu = true;
    game.play.runFrames(7);
    EXPECT_TRUE(tut.bHidden) << "a tool in use: the open menu hides the hand";
  }
  // The hook holds a reference to a local of this test and would outlive it, so it is cleared
  // before returning.
  _2DTutorial::isMenuOpen = nullptr;
}

TEST(WashTutorial, TheBubbleHintZigZagsAcrossTheVehicle) {
  const auto seed = wash_test::seedWhere(0, [](const std::string& removed) { return !wash::listed(removed, 6); });
  ASSERT_NE(seed, 0u);
  WashGame game(0, seed);
  game.skipIntroduction();
  ASSERT_TRUE(game.play.press("btnBubbles"));
  sb::Object& hand = *game.engine.find("Tutorial");
  const sb::Vector3 corners[] = {{-3, 1, 0}, {-1, -1, 0}, {1, 1, 0}, {3, -1, 0}};
  std::size_t reached = 0;
  game.runUntil([&] {
    // Just the next corner in line is tested, so corners met out of order do not count; the check
    // on 4 comes first and keeps the index inside the array.
    if (reached < 4 && sb::distance(hand.transform().position(), corners[reached]) < 0.05f) ++reached;
    return game.engine.log().has("LiftPointer");
  }, 8);
  EXPECT_EQ(reached, 4u) << "each corner in turn";
}

}  // namespace

namespace {

TEST(WashTutorial, OnTheCarSelectionTheHandShowsTheCarSoonerUntilAWashIsDoneAndAMenuHidesIt) {
  struct Case {
    int tutorialShown;
    float period;
  };
  // The second value is the expected pause between hints: 1 s while no wash is done, 3 s
  // afterwards.
  for (const Case c : {Case{0, 1.f}, Case{1, 3.f}}) {
    sb::Engine engine;
    sb::PlayHarness play(engine);
    _2DTutorial::ResetStatics();
    // Set after the reset and before the scene is built, since the period is already expected to
    // follow from it after one frame.
    _2DGameData::TutorialShown = c.tutorialShown;
    bool menu = false;
    _2DTutorial::isMenuOpen = [&] { return menu; };
    // A scene of just a camera and the pointer: the hint must work out its place without the
    // carousel.
    engine.scenes().setBuildList({{"SelectCar", [](sb::Engine& e) {
                                     sb::Object& cam = e.createObject("Main Camera");
                                     cam.setTag("MainCamera");
                                     cam.addComponent<sb::Camera>().orthographic = true;
                                     game::washscene::buildHelpPointer(e);
                                   }}});
    engine.scenes().switchNow(0);
    play.runFrames(1);
    EXPECT_FLOAT_EQ(_2DTutorial::PeriodToShowHelp, c.period);
    auto& tut = *engine.find("Tutorial")->getComponent<_2DTutorial>();
    // The first hint takes 1 s in both cases, even where the period is 3 s; the 0.15 s is slack.
    play.runSeconds(1.15);
    EXPECT_FALSE(tut.bHidden) << "the first hint after 1 s";
    expectNear(engine.find("Tutorial")->transform().position(), {0, -1, 0}, "at the carousel's middle");
    menu = true;
    play.runSeconds(0.15);
    EXPECT_TRUE(tut.bHidden) << "an open menu puts the hand away";
    menu = false;
    play.runSeconds(c.period + 0.15);
    EXPECT_FALSE(tut.bHidden) << "and it comes back after the period";
    // The hook refers to `menu`, which ends with this pass of the loop, so it is cleared first;
    // the shown flag goes back to 0 for later tests.
    _2DTutorial::isMenuOpen = nullptr;
    _2DGameData::TutorialShown = 0;
  }
}

}  // namespace
