// The bus's indicators as a player works them: the keys switch a side blinking with its sound, a turn that
// comes back straight cancels it, and the hazards blink while the boarding door stands open.
#include <string>

#include "driving/indicator_lamps.h"
#include "level_run.h"
#include "platform/audio/audio_source.h"
#include "platform/render/renderer.h"

namespace {

using world_test::LevelRun;
using Signal = IndicatorLamps::Signal;

// Null when the level has no controller, no current bus or no lamps on that bus, so each test
// asserts the result before using it.
IndicatorLamps* driven(LevelRun& run) {
  sb::Object* bus = run.gc() ? run.gc()->currentBus() : nullptr;
  return bus ? bus->getComponent<IndicatorLamps>() : nullptr;
}

// The hold lasts a single frame, so the key goes down and comes up as one press, which is what
// switches a side on or off.
void tap(LevelRun& run, sb::Key key) { run.play.holdKey(key, sb::PlayHarness::kFrameSeconds); }

/// Flashes (dark to lit) of one side over `seconds`, checking that the lamp shown is the one lit.
int flashes(LevelRun& run, IndicatorLamps& lamps, int side, double seconds) {
  int count = 0;
  // Starts from the lamp's present state, so a lamp already lit when the window opens is not
  // counted as a flash.
  bool was = lamps.lit(side);
  for (int i = 0; i < static_cast<int>(seconds / sb::PlayHarness::kFrameSeconds); ++i) {
    run.play.runFrames(1);
    const bool now = lamps.lit(side);
    EXPECT_EQ(lamps.lamps[static_cast<std::size_t>(side)]->enabled(), now) << "frame " << i;
    // Adds one only on the frame that goes from dark to lit: dark, lit, lit, dark, lit counts 2.
    count += now && !was;
    was = now;
  }
  return count;
}

// `side` indexes the lamps, 0 for left and 1 for right, and must agree with `signal`.
struct KeyCase {
  const char* name;
  sb::Key key;
  Signal signal;
  int side;
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class IndicatorKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(IndicatorKeys, ATapBlinksItsSideWithTheRelaySoundAndASecondTapStopsIt) {
  const KeyCase& c = GetParam();
  // Opened without the autopilot, which works the indicators itself and would disturb the signal
  // under test.
  LevelRun run;
  ASSERT_TRUE(run.open("Baked School Bus", 1));
  ASSERT_TRUE(run.play.press("Canvas/instructionpnl/BTNOk"));
  IndicatorLamps* lamps = driven(run);
  ASSERT_NE(lamps, nullptr);
  tap(run, c.key);
  EXPECT_EQ(lamps->signal(), c.signal);
  sb::AudioSource* sound = (c.side == 0 ? lamps->leftSound : lamps->rightSound).get();
  ASSERT_NE(sound, nullptr);
  EXPECT_TRUE(sound->isPlaying());
  // About 1.5 flashes a second, one side only.
  const int other = 1 - c.side;
  // Four seconds at that rate give 6 flashes. The margin of one covers where in the blink the
  // window starts and ends.
  EXPECT_NEAR(flashes(run, *lamps, c.side, 4), 6, 1);
  EXPECT_FALSE(lamps->lamps[static_cast<std::size_t>(other)]->enabled());

  tap(run, c.key);
  EXPECT_EQ(lamps->signal(), Signal::Off);
  EXPECT_FALSE(sound->isPlaying());
  // One second is longer than a blink of about 0.67 s, so a side still blinking would be caught.
  EXPECT_EQ(flashes(run, *lamps, c.side, 1), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, IndicatorKeys,
                         ::testing::Values(KeyCase{"left", sb::Key::Z, Signal::Left, 0},
                                           KeyCase{"right", sb::Key::X, Signal::Right, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Indicators, TheOnScreenKeysSwitchASideAsTheKeyboardDoes) {
  LevelRun run;
  ASSERT_TRUE(run.open("Baked School Bus", 1));
  ASSERT_TRUE(run.play.press("Canvas/instructionpnl/BTNOk"));
  IndicatorLamps* lamps = driven(run);
  ASSERT_NE(lamps, nullptr);
  // The taps run in order on one level, each starting from the signal the last one left: right
  // takes over from left directly, and only a repeat of the same side gives Off.
  const struct {
    const char* button;
    Signal after;
  } taps[] = {{"IndicatorLeft", Signal::Left}, {"IndicatorRight", Signal::Right}, {"IndicatorRight", Signal::Off}};
  for (const auto& t : taps) {
    ASSERT_TRUE(run.play.press(std::string("Canvas/BusControls/") + t.button));
    run.play.runFrames(2);
    EXPECT_EQ(lamps->signal(), t.after) << t.button;
  }
}

TEST(Indicators, ATurnTheSignalledWayCancelsOnceTheWheelIsBackAndTheOtherWayDoesNot) {
  LevelRun run;
  ASSERT_TRUE(run.open("Baked School Bus", 1));
  ASSERT_TRUE(run.play.press("Canvas/instructionpnl/BTNOk"));
  IndicatorLamps* lamps = driven(run);
  ASSERT_NE(lamps, nullptr);
  tap(run, sb::Key::Z);
  run.play.holdKey(sb::Key::RightArrow, 1);
  run.play.runSeconds(1);
  EXPECT_EQ(lamps->signal(), Signal::Left) << "a swerve the other way leaves the signal on";
  run.play.holdKey(sb::Key::LeftArrow, 1);
  // Read before the next second runs, in which the wheel returns to centre and cancels the signal.
  EXPECT_EQ(lamps->signal(), Signal::Left) << "the signal stays on through the turn";
  run.play.runSeconds(1);
  EXPECT_EQ(lamps->signal(), Signal::Off) << "the wheel came back";
  EXPECT_FALSE(lamps->leftSound->isPlaying());
}

TEST(Indicators, TheHazardsBlinkBothSidesWhileTheDoorStandsOpenForBoarding) {
  LevelRun run;
  ASSERT_TRUE(run.start("Baked School Bus", 1));
  IndicatorLamps* lamps = driven(run);
  ASSERT_NE(lamps, nullptr);
  bool opened = false, bothLit = false, shutAgain = false;
  // The result is ignored because the run may end by completion, failure or timeout; the flags
  // gathered on the way decide the test.
  run.runToEnd(120, [&] {
    if (lamps->hazards()) {
      opened = true;
      // Gathered over the frames rather than expected in each, since blinking lamps are dark part
      // of the time.
      bothLit |= lamps->lamps[0]->enabled() && lamps->lamps[1]->enabled();
      EXPECT_TRUE(lamps->hazardSound->isPlaying());
    } else if (opened && !shutAgain) {
      // Latched so that the silence is checked once, on the first frame after the hazards stop.
      shutAgain = true;
      EXPECT_FALSE(lamps->hazardSound->isPlaying());
    }
  });
  EXPECT_TRUE(opened) << "the door never opened";
  EXPECT_TRUE(bothLit) << "the hazards never lit both sides at once";
  EXPECT_TRUE(shutAgain) << "the hazards stayed on after the door shut";
}

}  // namespace

namespace {

TEST(Indicators, TheAutopilotSignalsItsCornersByTheIndicatorKeysAndTheyGoOffAgain) {
  LevelRun run;
  ASSERT_TRUE(run.start("Baked School Bus", 3));
  IndicatorLamps* lamps = driven(run);
  ASSERT_NE(lamps, nullptr);
  bool signalled = false, offAfter = false;
  // Level 3's road to its stop turns twice; whether the level ends in time is not this test's concern.
  run.runToEnd(60, [&] {
    const bool on = lamps->signal() != Signal::Off;
    signalled |= on;
    // Being off before the first signal does not count: Off, Left, Off sets this only on the third
    // frame.
    offAfter |= signalled && !on;
  });
  EXPECT_TRUE(signalled) << "no corner of the route was signalled";
  EXPECT_TRUE(offAfter) << "a signal never went off again";
}

}  // namespace
