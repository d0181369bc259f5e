// The level controller: set-up, timer display, fuel, failure once, completion pay, Next, parking and rewards.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "driving_scene.h"
#include "platform/audio/audio.h"
#include "platform/sdk/wallet.h"
#include "platform/traffic/traffic_system.h"
#include "platform/sdk/analytics_sdk.h"
#include "services/ad_mediation_manager.h"
#include "services/fb_analytics.h"

namespace driving_test {
namespace {

using GameControllerTest = DrivingFixture;

// Stored levels count from 1 and levelIndex from 0, so the stored 3 becomes index 2 and shows the
// instruction for pupil 3. The first half checks what the start sets up, the second what
// instructionok() releases.
TEST_F(GameControllerTest, LevelStartPlacesTheBusAndWaitsForTheInstruction) {
  configure = [this](GameController& gc) {
    auto holder = sb::build::object(engine, "Traffic");
    // Built disabled so that finding it enabled after instructionok() proves the confirmation
    // started the traffic.
    holder.add<sb::TrafficSystem>().setEnabled(false);
    gc.glayholder = &holder.object();
  };
  prefs().setString("Mode", "City_Day");
  prefs().setInt("CurrentLevel", 3);
  load();
  EXPECT_EQ(gc().levelIndex, 2);
  EXPECT_TRUE(engine.log().has("======================INDEX2"));
  ASSERT_NE(gc().levelPositions(), nullptr);
  EXPECT_TRUE(gc().levelPositions()->object().isChildOf(*gc().levelPos));
  EXPECT_TRUE(sb::approximately(scene.bus->transform().position(), {10, 0, 5}));
  EXPECT_TRUE(sb::approximately(gc().droppoint->transform().position(), {-20, 0, 40}));
  EXPECT_TRUE(shown(gc().instructionpnl));
  EXPECT_EQ(gc().txtinst->text, "Pick up the pupil 3");
  EXPECT_TRUE(shown(gc().cameraRig));
  EXPECT_EQ(scene.rig->target.get(), scene.bus.get());
  EXPECT_FLOAT_EQ(scene.rig->distance, 8);
  EXPECT_FLOAT_EQ(scene.rig->height, 3);
  EXPECT_EQ(gc().minimap->startPoint.get(), scene.bus.get());
  EXPECT_EQ(gc().minimap->destinationPoint.get(), gc().levelPositions()->pickpoint.get());
  EXPECT_TRUE(playing(gc().gamesound));
  // The countdown waits for the instruction's OK; the fuel drains already.
  frames(30);
  EXPECT_FLOAT_EQ(gc().m_GameTime, 90);
  EXPECT_LT(gc().petrollbar->fillAmount, 1);
  // Switched off by hand for the same reason: the check below then shows that instructionok()
  // hands control back to the driver.
  scene.vehicle->setDriverInput(false);
  gc().instructionok();
  EXPECT_FALSE(shown(gc().instructionpnl));
  EXPECT_TRUE(gc().m_IsGameStarted);
  EXPECT_TRUE(gc().glayholder->getComponent<sb::TrafficSystem>()->enabled());
  EXPECT_TRUE(scene.vehicle->driverInput());
  EXPECT_TRUE(playing(gc().clicksound));
  frames(30);
  // Thirty frames of 1/60 second are half a second, taken from 90. The thirty frames before the
  // confirmation took nothing.
  EXPECT_NEAR(gc().m_GameTime, 89.5f, 1e-3);
}

TEST_F(GameControllerTest, FullLevelUsesThePickupPointsInnerTrigger) {
  // Changed in the hook because the level start reads the flag; after load() it would be too late.
  configure = [](GameController& gc) { gc.gameData[0].isfull = true; };
  prefs().setInt("CurrentLevel", 1);
  load();
  sb::Object* pick = gc().levelPositions()->pickpoint.get();
  EXPECT_FALSE(pick->getComponent<sb::BoxCollider>()->enabled());
  EXPECT_TRUE(pick->child(0)->getComponent<sb::BoxCollider>()->enabled());
}

TEST_F(GameControllerTest, StoredChoicesThatNameNoRecordPlayTheFirstLevelAndBus) {
  struct Case {
    int currentLevel, currentBus;
  };
  // A stored level of 0 would give index -1, and 10 would give index 9, one past the nine records.
  // Bus 5 and bus -1 lie outside the single bus record. All four fall back to index 0.
  for (Case c : {Case{0, 0}, Case{kLevels + 1, 0}, Case{1, 5}, Case{1, -1}}) {
    SCOPED_TRACE(testing::Message() << "CurrentLevel " << c.currentLevel << ", @currentBus " << c.currentBus);
    prefs().setString("Mode", "City_Day");
    prefs().setInt("CurrentLevel", c.currentLevel);
    prefs().setInt("@currentBus", c.currentBus);
    // Cleared each round so that the message found below belongs to this case and not to an
    // earlier one.
    engine.log().clear();
    load();
    EXPECT_EQ(gc().levelIndex, 0);
    EXPECT_EQ(gc().playerindex, 0);
    EXPECT_TRUE(engine.log().contains("GameController: no "));
    EXPECT_TRUE(scene.bus->activeSelf());
    EXPECT_FLOAT_EQ(gc().m_GameTime, 90);
  }
}

// An empty list leaves not even a first level to fall back on, so the start reports the problem
// and goes straight to the failure panel.
TEST_F(GameControllerTest, SceneWithoutLevelRecordsFailsTheLevelInsteadOfCrashing) {
  configure = [](GameController& gc) { gc.gameData.clear(); };
  load();
  EXPECT_TRUE(engine.log().has("GameController: the scene has no level records"));
  EXPECT_TRUE(gc().m_IsLevelFailed);
  EXPECT_TRUE(shown(gc().levelfailpnl));
}

using GameControllerTimer = DrivingFixture;

TEST_F(GameControllerTimer, ShowsLeadingZeros) {
  struct Case {
    float left;
    const char* minutes;
    const char* seconds;
  };
  // Seconds are cut off, not rounded: 9.5 shows as 09 and 59.9 as 59. The instruction is still
  // open after load(), so the frame that has run takes nothing off the time.
  for (Case c : {Case{90, "01:", "30"}, Case{9.5f, "00:", "09"}, Case{600, "10:", "00"}, Case{59.9f, "00:", "59"},
                 Case{3599, "59:", "59"}}) {
    SCOPED_TRACE(c.left);
    configure = [&](GameController& gc) { gc.gameData[0].gd_Time = c.left; };
    load();
    EXPECT_EQ(gc().txtminuts->text, c.minutes);
    EXPECT_EQ(gc().txtseconds->text, c.seconds);
  }
}

// Neither load confirms the instruction, so the clock stands still and the starting time alone
// decides: 31 gives no warning, 29.5 does.
TEST_F(GameControllerTest, TimeWarningShowsBelowThirtySecondsEvenBeforeTheInstruction) {
  configure = [](GameController& gc) {
    gc.gameData[0].gd_Time = 31;
    gc.gameData[1].gd_Time = 29.5f;
  };
  prefs().setInt("CurrentLevel", 1);
  load();
  EXPECT_FALSE(shown(gc().timers));
  prefs().setInt("CurrentLevel", 2);
  load();
  EXPECT_TRUE(shown(gc().timers));
}

TEST_F(GameControllerTest, FuelWarnsAfterThreeHundredSecondsAndOffersARefillWhenEmpty) {
  load();
  // Filled so that the happiness bar is not what ends this run of more than five minutes.
  gc().customerhappybar->fillAmount = 1;
  // The instruction is never confirmed, so the 90-second countdown waits while the fuel drains;
  // otherwise the level would time out long before this. The warning must come between 299 and 301
  // seconds, and the refill offer no later than 334.
  seconds(299);
  EXPECT_FALSE(shown(gc().petrols));
  seconds(2);
  EXPECT_TRUE(shown(gc().petrols));
  EXPECT_FALSE(shown(gc().pnlrefill));
  seconds(33);
  EXPECT_TRUE(shown(gc().pnlrefill));
  EXPECT_EQ(engine.time().timeScale(), 0);
  // Frozen: nothing drains, the offer waits.
  gc().pnlrefill->setActive(false);
  seconds(5);
  EXPECT_FALSE(shown(gc().pnlrefill));
  gc().refilled();
  // Accepting the refill must also restart the clock that the offer stopped, or the level would
  // stay frozen.
  EXPECT_EQ(engine.time().timeScale(), 1);
  EXPECT_FLOAT_EQ(gc().petrollbar->fillAmount, 1);
}

TEST_F(GameControllerTest, RefusingTheRefillFailsTheLevelAndTheOfferDoesNotReturn) {
  load();
  // A full bar lasts a little over 300 seconds, so this remainder is gone in about a third of a
  // second and the offer appears within the second that follows.
  gc().petrollbar->fillAmount = 0.001f;
  seconds(1);
  ASSERT_TRUE(shown(gc().pnlrefill));
  gc().norefilling();
  // The bar is still empty during these frames, so an offer that could come back would do so here.
  frames(5);
  EXPECT_FALSE(shown(gc().pnlrefill));
  EXPECT_TRUE(gc().m_IsLevelFailed);
  EXPECT_TRUE(shown(gc().levelfailpnl));
}

TEST_F(GameControllerTest, FailureTakesEffectOnce) {
  load();
  gc().instructionok();
  // Three frames' worth of time, so the ten frames below run past zero and give the failure
  // several chances to repeat.
  gc().m_GameTime = 0.05f;
  frames(10);
  ASSERT_TRUE(gc().m_IsLevelFailed);
  EXPECT_TRUE(shown(gc().levelfailpnl));
  EXPECT_FALSE(scene.bus->activeSelf());
  EXPECT_TRUE(playing(gc().failsound));
  EXPECT_EQ(engine.time().timeScale(), 0);
  // Later time-outs, an empty happiness bar and further requests leave the panel and the sound alone.
  gc().failsound->stop();
  // Hidden by hand after the sound is stopped, so a second failure would bring back the panel or
  // the sound and be noticed.
  gc().levelfailpnl->setActive(false);
  gc().customerhappybar->fillAmount = 0;
  gc().LevelFail();
  frames(10);
  EXPECT_FALSE(playing(gc().failsound));
  EXPECT_FALSE(shown(gc().levelfailpnl));
}

TEST_F(GameControllerTest, CompletedLevelIgnoresFailureAndTimeOut) {
  load();
  gc().instructionok();
  gc().levelcomplete();
  // Less than one frame of 1/60 second, so the time runs out on the very next tick, after the
  // level is already complete.
  gc().m_GameTime = 0.01f;
  gc().LevelFail();
  frames(10);
  EXPECT_FALSE(gc().m_IsLevelFailed);
  EXPECT_FALSE(shown(gc().levelfailpnl));
  // The countdown goes on after completion but stops at exactly 0 and does not turn negative.
  EXPECT_EQ(gc().m_GameTime, 0);
}

// Completion pays into two separate places. The stored coins go from 50 to 151, without the tip;
// the wallet goes from 1000 to 1108, with the tip of 7; and its cash rises from 4 to 5. The
// controller's own totals must match the wallet.
TEST_F(GameControllerTest, CompletionPaysThePersistedCoinsAndTheWallet) {
  prefs().setInt("CurrentLevel", 2);
  prefs().setInt("coins", 50);
  auto& wallet = engine.service<sb::Wallet>();
  wallet.setFunds("coins", 1000);
  wallet.setFunds("cash", 4);
  load();
  gc().levelcomplete();
  const int reward = kBaseReward + 1;
  EXPECT_TRUE(gc().islevelcompleted);
  EXPECT_TRUE(shown(gc().leveluppnl));
  EXPECT_FALSE(scene.bus->activeSelf());
  EXPECT_EQ(gc().plusscore->text, std::to_string(reward));
  EXPECT_EQ(gc().tipscore->text, std::to_string(kTip));
  EXPECT_EQ(prefs().getInt("coins"), 50 + reward);
  EXPECT_EQ(wallet.getFunds("coins"), 1000 + reward + kTip);
  EXPECT_EQ(wallet.getFunds("cash"), 5);
  EXPECT_EQ(gc().m_TotalCash, 1000 + reward + kTip);
  EXPECT_EQ(gc().m_totalgems, 5);
  // Completion leaves the clock running and records no progress.
  EXPECT_EQ(engine.time().timeScale(), 1);
  EXPECT_EQ(prefs().getInt("CurrentLevel"), 2);
}

// 400 seconds would empty even a full bar, so an unchanged bar shows that draining stopped and was
// not merely slow.
TEST_F(GameControllerTest, CompletedLevelBurnsNoFuelAndGetsNoRefillOffer) {
  load();
  gc().levelcomplete();
  const float fuel = gc().petrollbar->fillAmount;
  seconds(400);
  EXPECT_FLOAT_EQ(gc().petrollbar->fillAmount, fuel);
  EXPECT_FALSE(shown(gc().pnlrefill));
}

TEST_F(GameControllerTest, NextMovesToTheNextLevelAndToTheMainMenuAfterLevelNine) {
  struct Case {
    int level;
    const char* scene;
    int levelAfter;
  };
  // Next raises CurrentLevel up to 9 and reloads the same scene. After level 9 it goes to the menu
  // and CurrentLevel stays at 9, while Complete still rises to 10.
  for (Case c : {Case{1, "Baked School Bus", 2}, Case{8, "Baked School Bus", 9}, Case{9, "MainMenu", 9}}) {
    SCOPED_TRACE(c.level);
    prefs().setString("Mode", "City_Day");
    prefs().setInt("CurrentLevel", c.level);
    prefs().setInt("Complete", c.level);
    load();
    gc().levelcomplete();
    gc().BTNNext();
    // Gives the scene change requested by BTNNext() a frame to take place and the new level its
    // start.
    engine.tick(kFrame);
    EXPECT_EQ(activeScene(), c.scene);
    EXPECT_EQ(prefs().getInt("CurrentLevel"), c.levelAfter);
    EXPECT_EQ(prefs().getInt("Complete"), c.level + 1);
    // The menu has no controller, so gc() may be used only when a driving scene is active.
    if (activeScene() == "Baked School Bus") {
      EXPECT_EQ(gc().levelIndex, c.levelAfter - 1);
    }
  }
}

TEST_F(GameControllerTest, ParkingSceneHasNoCountdownNoFuelDrainAndNoClickSound) {
  prefs().setString("Mode", "parkingMode");
  prefs().setInt("CurrentLevel", 2);
  load("Parking Scene");
  EXPECT_EQ(gc().levelIndex, 1);
  EXPECT_FALSE(gc().levelPositions());
  const float fuel = gc().petrollbar->fillAmount;
  gc().instructionok();
  gc().clicksound->stop();
  // Ten seconds against a run of twenty: a countdown that worked here would reach zero and fail
  // the level.
  gc().m_GameTime = 10;
  seconds(20);
  EXPECT_FLOAT_EQ(gc().m_GameTime, 10);
  EXPECT_FLOAT_EQ(gc().petrollbar->fillAmount, fuel);
  EXPECT_FALSE(gc().m_IsLevelFailed);
  // No tick runs between the calls, so the controller is still there for the later buttons even
  // though Next and Home can leave the scene.
  for (auto button : {&GameController::BTNPause, &GameController::BTNResume, &GameController::BTNNext,
                      &GameController::BTNHome}) {
    (gc().*button)();
    EXPECT_FALSE(playing(gc().clicksound));
  }
}

TEST_F(GameControllerTest, ButtonsOutsideParkingClick) {
  load();
  gc().BTNPause();
  EXPECT_TRUE(playing(gc().clicksound));
  EXPECT_TRUE(gc().m_IsGamePaused);
  EXPECT_EQ(engine.time().timeScale(), 0);
  EXPECT_TRUE(shown(gc().pnlpause));
  // Silenced first, so that the click heard next can only come from Resume.
  gc().clicksound->stop();
  gc().BTNResume();
  EXPECT_TRUE(playing(gc().clicksound));
  EXPECT_FALSE(shown(gc().pausepnl));
  EXPECT_EQ(engine.time().timeScale(), 1);
}

// Resume takes the volume from the "volum" preference and not from a fixed full level, so 0.7 has
// to come back after the silence of the pause.
TEST_F(GameControllerTest, PauseSilencesTheListenerAndResumeRestoresTheStoredVolume) {
  prefs().setFloat("volum", 0.7f);
  load();
  gc().BTNPause();
  EXPECT_FLOAT_EQ(engine.service<sb::Audio>().volume(), 0);
  gc().BTNResume();
  EXPECT_FLOAT_EQ(engine.service<sb::Audio>().volume(), 0.7f);
}

// `state` brings a freshly loaded level into a situation, and `pauses` tells whether losing the
// focus must then open the pause panel.
struct FocusCase {
  const char* name;
  std::function<void(GameController&)> state;
  bool pauses;
};

// Takes WithParamInterface and not TestWithParam, because DrivingFixture already derives from
// ::testing::Test and a second copy of that base would be ambiguous.
class FocusLoss : public DrivingFixture, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(FocusLoss, PausesALevelThatIsRunningAndLeavesTheOthersAsTheyAre) {
  prefs().setFloat("volum", 0.7f);
  load();
  GetParam().state(gc());
  frames(2);
  // Read before the focus is lost. The Paused case expects no new pause, yet its panel is already
  // up and must stay so; the checks below therefore accept either reason.
  const bool wasPaused = gc().m_IsGamePaused;
  engine.setApplicationFocus(false);
  EXPECT_EQ(shown(gc().pnlpause), GetParam().pauses || wasPaused);
  if (GetParam().pauses) {
    EXPECT_EQ(engine.time().timeScale(), 0);
    EXPECT_FLOAT_EQ(engine.service<sb::Audio>().volume(), 0) << "the absent player's level is silent";
  }
  engine.setApplicationFocus(true);
  frames(2);
  EXPECT_EQ(shown(gc().pnlpause), GetParam().pauses || wasPaused) << "coming back leaves the pause panel up";
}

INSTANTIATE_TEST_SUITE_P(
    States, FocusLoss,
    ::testing::Values(FocusCase{"Running", [](GameController& c) { c.instructionok(); }, true},
                      // Fuel drains while the instruction waits, so an absent player is paused there too.
                      FocusCase{"AtTheInstruction", [](GameController&) {}, true},
                      FocusCase{"Paused", [](GameController& c) { c.BTNPause(); }, false},
                      FocusCase{"RefillOffer", [](GameController& c) { c.petrollbar->fillAmount = 0.0001f; }, false},
                      FocusCase{"Completed", [](GameController& c) { c.levelcomplete(); }, false},
                      FocusCase{"Failed", [](GameController& c) { c.LevelFail(); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The reward raises the stored gems from 5 to 25 with no refill offer open. The event belongs to
// the class and outlives the scene, which is why the end of the test checks that a departed
// controller no longer answers.
TEST_F(GameControllerTest, RewardedVideoAddsTwentyGemsWhetherOrNotTheRefillIsOffered) {
  prefs().setInt("Totalgems", 5);
  load();
  AdMediationManager::onRewardedVideoAdCompletedEvent.raise();
  EXPECT_EQ(prefs().getInt("Totalgems"), 25);
  EXPECT_EQ(gc().m_totalgems, 25);
  EXPECT_FALSE(shown(gc().pnlnotgems));
  EXPECT_FALSE(shown(gc().pnlrefill));
  gc().watchadd();
  EXPECT_TRUE(engine.log().contains("no ad manager"));
  // A controller that has gone with its scene hears no more rewards.
  engine.scenes().switchNow(0);
  // A listener left behind by the old controller would raise the gems to 45 here.
  AdMediationManager::onRewardedVideoAdCompletedEvent.raise();
  EXPECT_EQ(prefs().getInt("Totalgems"), 25);
}

// An event name joins a prefix, the mode and the index counted from 0, so level 4 in City_Night
// reports as level_failCity_Night3. LevelFail() is called twice and must be reported once.
TEST_F(GameControllerTest, ReportsTheLevelStartEverywhereAndEachOutcomeOnce) {
  before = [](sb::Engine& e) { sb::build::object(e, "Analytics").add<FbAnalytics>(); };
  auto& events = engine.service<sb::AnalyticsSdk>();
  prefs().setString("Mode", "parkingMode");
  prefs().setInt("CurrentLevel", 1);
  load("Parking Scene");
  EXPECT_EQ(events.count("Scene_startparkingMode0"), 1u);
  prefs().setString("Mode", "City_Night");
  prefs().setInt("CurrentLevel", 4);
  load("Night");
  EXPECT_EQ(events.count("Scene_startCity_Night3"), 1u);
  gc().LevelFail();
  gc().LevelFail();
  EXPECT_EQ(events.count("level_failCity_Night3"), 1u);
  // Loaded afresh because the level before it has failed and the completion needs a running one.
  // The start event was counted earlier, before this load could report it again.
  load("Night");
  gc().levelcomplete();
  EXPECT_EQ(events.count("level_CompleteCity_Night3"), 1u);
}

TEST_F(GameControllerTest, ControlsFollowTheStoredChoices) {
  using Layout = sb::ControlsLayout;
  struct Case {
    int Controls, control;
    bool arrowsYellow;
    Layout layout;
  };
  // Controls = 1 gives the arrows even when control is 2. With Controls = 0 the other preference
  // decides: 2 gives the wheel and 1 the arrows. The yellow button follows Controls alone, so in
  // the third case the steering button is marked although the layout is arrows.
  for (Case c : {Case{1, 0, true, Layout::Arrows}, Case{0, 2, false, Layout::SteeringWheel},
                 Case{0, 1, false, Layout::Arrows}, Case{1, 2, true, Layout::Arrows}}) {
    SCOPED_TRACE(testing::Message() << "Controls " << c.Controls << ", control " << c.control);
    prefs().setInt("Controls", c.Controls);
    prefs().setInt("control", c.control);
    load();
    EXPECT_EQ(gc().arrowControls->color == sb::Color::yellow(), c.arrowsYellow);
    EXPECT_EQ(gc().steeringControls->color == sb::Color::yellow(), !c.arrowsYellow);
    EXPECT_EQ(sb::controlsLayout(engine), c.layout);
  }
}

// Two pairs of buttons write two preferences whose names differ by little: SteeringControls() and
// ArrowControls() store 0 or 1 in "Controls", the other two store 2 or 1 in "control". Each press
// must also change the layout without a reload.
TEST_F(GameControllerTest, ControlButtonsStoreTheChoiceAndSwitchAtOnce) {
  using Layout = sb::ControlsLayout;
  load();
  gc().SteeringControls();
  EXPECT_EQ(prefs().getInt("Controls"), 0);
  EXPECT_EQ(sb::controlsLayout(engine), Layout::SteeringWheel);
  EXPECT_EQ(gc().steeringControls->color, sb::Color::yellow());
  gc().ArrowControls();
  EXPECT_EQ(prefs().getInt("Controls"), 1);
  EXPECT_EQ(sb::controlsLayout(engine), Layout::Arrows);
  EXPECT_EQ(gc().arrowControls->color, sb::Color::yellow());
  // "Controls" was stored as 1 just before, yet the wheel appears at once: a press acts directly,
  // while the precedence checked in the test above applies at loading.
  gc().btnstearingcontrolds();
  EXPECT_EQ(prefs().getInt("control"), 2);
  EXPECT_EQ(sb::controlsLayout(engine), Layout::SteeringWheel);
  gc().btntouchcontrolds();
  EXPECT_EQ(prefs().getInt("control"), 1);
  EXPECT_EQ(sb::controlsLayout(engine), Layout::Arrows);
  EXPECT_TRUE(playing(gc().clicksound));
}

TEST_F(GameControllerTest, DriverModelIsTheOwnedActiveOne) {
  // The number at the end of the key is the model's index, so this marks models[1] as owned and
  // the next line selects it.
  prefs().setInt("chracterIsCharacterPurchased1", 1);
  prefs().setInt("chracterActivePlayer", 1);
  sb::Ref<sb::Object> models[3];
  // Captures `models` by reference so that the test keeps hold of the objects after the scene is
  // built.
  configure = [&](GameController& gc) {
    gc.customization = GameController::Customization::chracter;
    for (auto& m : models) {
      m = &engine.createObject("Driver");
      gc.Character.push_back(m);
    }
  };
  load();
  EXPECT_TRUE(gc().character);
  EXPECT_FALSE(models[0]->activeSelf());
  EXPECT_TRUE(models[1]->activeSelf());
  EXPECT_FALSE(models[2]->activeSelf());
}

}  // namespace
}  // namespace driving_test
