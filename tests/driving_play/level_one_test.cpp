// Level 1 of "Baked School Bus" played as a person plays it: by the keyboard's keys, by touches on the
// on-screen arrows, by dragging the on-screen wheel; the engine after boarding and the ignition.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "driving/game_controller.h"
#include "driving/level_positions.h"
#include "driving/passenger_control.h"
#include "driving/player_misc_controller.h"
#include "driving_play/hands.h"
#include "driving_play/route_bot.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/harness/play_harness.h"
#include "platform/store/prefs.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_operations.h"
#include "support/game_engine.h"

namespace {

// Plays the first city level from the confirmed instruction to the complete panel, and checks
// boarding, ignition and horn on the way. LevelOne opens the game and gives access to its bus and
// passenger; a RouteBot decides where to drive, and the hands handed to it turn that into keys or
// touches. runUntil() joins them by letting the bot press, running a frame and then letting the
// test observe. Boarding switches the engine off, and a later pedal press starts it again, so the
// tests care about which input is still held at that moment.
const char* const kScene = "Baked School Bus";

/// The game opened at level 1 of the city by day, the instruction confirmed by a click on its OK.
struct LevelOne : sb::test::GameEngine {
  // Preferences are written before the scene switch so that the level starts from them. The result
  // of the click is kept in a member because a constructor cannot use gtest's fatal assertions;
  // tests assert it first.
  LevelOne() {
    engine.prefs().setString("Mode", "City_Day");
    engine.prefs().setInt("CurrentLevel", 1);
    engine.prefs().setInt("Tutorial_end", 1);
    switchTo(kScene);
    play.runFrames(2);
    started = play.press("Canvas/instructionpnl/BTNOk");
  }

  GameController& gc() const { return *GameController::ins.get(); }
  sb::Object& bus() const { return *gc().currentBus(); }
  sb::VehicleController& vehicle() const { return *bus().getComponent<sb::VehicleController>(); }
  // Null when the level has no positions or no passenger, so callers that are not sure must check.
  PassengerControl* passenger() const {
    LevelPositions* m = gc().levelPositions();
    return m && m->passenger ? m->passenger->getComponent<PassengerControl>() : nullptr;
  }
  // Picked up alone is not enough: the passenger must also hang under a parent object and have
  // reached the Sit status. Getting off clears the parent, which makes this false again.
  bool seated() const {
    PassengerControl* p = passenger();
    return p && p->ispicked && p->object().parent() && p->playerCarStatus == PassengerControl::CarStatus::Sit;
  }
  /// Runs until `done`, the level fails, or `seconds` pass, the bot (when given) playing each frame; true
  /// when `done` held.
  bool runUntil(const std::function<bool()>& done, double seconds, play_test::RouteBot* bot = nullptr,
                const std::function<void()>& eachFrame = {}) {
    // The limit is counted in frames, so 200 seconds is 12000 frames. The condition is tested
    // before the bot acts, so once it holds no further input is pressed. It also comes before the
    // failure check, so a level that is both done and failed counts as done.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      if (gc().m_IsLevelFailed) return false;
      if (bot) bot->frame(gc());
      play.runFrames(1);
      if (eachFrame) eachFrame();
    }
    // One more look, because the last frame may have met the condition after the check at the top
    // of the loop.
    return done();
  }
  // The hands leave keys and touches as they last set them, so a test that takes over from the bot
  // must clear them. Two frames then let the game see the release.
  void releaseKeys() {
    for (sb::Key k : {sb::Key::UpArrow, sb::Key::DownArrow, sb::Key::LeftArrow, sb::Key::RightArrow, sb::Key::Space})
      engine.input().setKey(k, false);
    engine.input().setTouches({});
    play.runFrames(2);
  }

  bool started = false;
};

struct HandsCase {
  // Becomes the suffix of the generated test name, so it must be unique and made of letters,
  // digits or underscores.
  const char* name;
  /// Chooses the on-screen layout as a player does (or not at all), and makes the hands.
  std::function<play_test::Hands(LevelOne&)> hands;
};

// The hands are made by functions, not stored ready-made, because the touch layouts must first be
// chosen in a game that is already running.
const HandsCase kHands[] = {
    {"Keys", [](LevelOne&) { return play_test::KeyHands{}; }},
    {"ArrowTouches",
     [](LevelOne& l) {
       EXPECT_TRUE(l.play.press("Canvas/controlsCanvas/arrowControls"));
       return play_test::ArrowTouchHands{};
     }},
    {"WheelDrags",
     [](LevelOne& l) {
       EXPECT_TRUE(l.play.press("Canvas/controlsCanvas/steeringControls"));
       // The layout swap gets a frame to take effect before the wheel is looked for.
       l.play.runFrames(1);
       EXPECT_TRUE(l.play.shown("Canvas/BusControls/Wheel/SteeringWheel"));
       EXPECT_FALSE(l.play.shown("Canvas/BusControls/Arrows"));
       return play_test::WheelTouchHands{};
     }},
};

class PlayedBy : public ::testing::TestWithParam<HandsCase> {};

TEST_P(PlayedBy, LevelOneFromTheInstructionToTheCompletePanelWithBoardingAndDropOff) {
  LevelOne level;
  ASSERT_TRUE(level.started);
  play_test::RouteBot bot(GetParam().hands(level));
  // These moments are gone by the time the level ends, so each flag is set during play and then
  // stays set.
  bool boardedAtStop = false, engineOffAfterBoarding = false, rodeSeated = false;
  bool controlsHiddenAtTheStop = false, controlsBackForTheRide = false;
  LevelPositions* markers = level.gc().levelPositions();
  ASSERT_NE(markers, nullptr);
  // A missing mark counts as not near, and so does a bus 2.5 units away or more.
  const auto near = [&](const sb::Ref<sb::Object>& mark) {
    return mark && sb::distance(level.bus().transform().position(), mark->transform().position()) < 2.5f;
  };
  const bool done = level.runUntil(
      [&] { return level.gc().islevelcompleted && level.play.shown("Canvas/leveluppnl"); }, 200, &bot,
      [&] {
        if (level.seated() && !boardedAtStop) boardedAtStop = near(markers->pickpoint);
        if (level.seated() && !level.vehicle().engineRunning()) engineOffAfterBoarding = true;
        if (level.seated() && sb::VehicleSpeed(level.vehicle()) > 15) rodeSeated = true;
        const bool controls = level.play.shown("Canvas/BusControls");
        if (!level.vehicle().driverInput() && !controls) controlsHiddenAtTheStop = true;
        // Uses the flag set just above, so controls seen before the seated ride got up to speed do
        // not count.
        if (rodeSeated && controls) controlsBackForTheRide = true;
      });
  // The message separates a level that failed from one that ran out of the test's 200 seconds.
  ASSERT_TRUE(done) << "time left " << level.gc().m_GameTime << ", failed " << level.gc().m_IsLevelFailed;
  EXPECT_TRUE(boardedAtStop);
  EXPECT_TRUE(engineOffAfterBoarding) << "the boarding toggles the running engine off";
  EXPECT_TRUE(rodeSeated) << "a pedal press started it again and the bus drove on";
  EXPECT_TRUE(controlsHiddenAtTheStop) << "the bus's controlCanvas is the on-screen controls";
  EXPECT_TRUE(controlsBackForTheRide);
  EXPECT_TRUE(level.engine.log().contains("a pedal press started the engine"));
  EXPECT_EQ(level.passenger()->object().parent(), nullptr) << "the passenger got off";
  EXPECT_FALSE(level.play.shown("Canvas/levelfailpnl"));
}

INSTANTIATE_TEST_SUITE_P(APerson, PlayedBy, ::testing::ValuesIn(kHands),
                         [](const ::testing::TestParamInfo<HandsCase>& info) { return std::string(info.param.name); });

TEST(AfterBoarding, OneThrottlePressMovesTheBus) {
  LevelOne level;
  ASSERT_TRUE(level.started);
  play_test::RouteBot bot(play_test::KeyHands{});
  // Driven by keys to the stop; the passenger boards and the boarding switches the engine off.
  ASSERT_TRUE(level.runUntil(
      [&] { return level.seated() && !level.bus().getComponent<PlayerMiscController>()->pickDropInAction; }, 120,
      &bot));
  // An Up key left down by the bot would start the engine again and spoil the checks below.
  level.releaseKeys();
  level.play.runSeconds(1);
  ASSERT_FALSE(level.vehicle().engineRunning());
  EXPECT_TRUE(level.play.shown("Canvas/BusControls/EngineOff"));
  // The absolute value catches a bus that rolls backwards too.
  EXPECT_LT(std::abs(sb::VehicleSpeed(level.vehicle())), 1);

  const sb::Vector3 before = level.bus().transform().position();
  // A single hold has to do both jobs, starting the engine and then moving the bus more than 5
  // units within 3 seconds.
  level.play.holdKey(sb::Key::UpArrow, 3);
  EXPECT_TRUE(level.vehicle().engineRunning());
  EXPECT_FALSE(level.play.shown("Canvas/BusControls/EngineOff"));
  EXPECT_GT(sb::VehicleSpeed(level.vehicle()), 5);
  EXPECT_GT(sb::distance(level.bus().transform().position(), before), 5);
}

TEST(Ignition, TheKeyAndTheOnScreenButtonStopAndStartTheEngine) {
  LevelOne level;
  ASSERT_TRUE(level.started);
  ASSERT_TRUE(level.vehicle().engineRunning()) << "a bus placed for a level starts running";
  EXPECT_FALSE(level.play.shown("Canvas/BusControls/EngineOff"));

  // The key stays down for several frames but must switch the engine once; the second hold then
  // brings it back on.
  level.play.holdKey(sb::Key::E, 0.1);
  EXPECT_FALSE(level.vehicle().engineRunning());
  EXPECT_TRUE(level.play.shown("Canvas/BusControls/EngineOff"));
  level.play.holdKey(sb::Key::E, 0.1);
  EXPECT_TRUE(level.vehicle().engineRunning());
  EXPECT_FALSE(level.play.shown("Canvas/BusControls/EngineOff"));

  // The button must toggle the same state as the key, off and then on, with a frame after each
  // press for it to act.
  ASSERT_TRUE(level.play.press("Canvas/BusControls/Ignition"));
  level.play.runFrames(1);
  EXPECT_FALSE(level.vehicle().engineRunning());
  ASSERT_TRUE(level.play.press("Canvas/BusControls/Ignition"));
  level.play.runFrames(1);
  EXPECT_TRUE(level.vehicle().engineRunning());
}

TEST(Horn, KeyHSoundsIt) {
  LevelOne level;
  ASSERT_TRUE(level.started);
  level.play.holdKey(sb::Key::H, 0.1);
  // Checked straight after the key hold, before the sound has time to run out.
  EXPECT_TRUE(level.gc().horn->isPlaying());
}

}  // namespace
