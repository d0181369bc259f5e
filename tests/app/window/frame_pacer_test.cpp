// The frame pacer: frames at most at its rate, no catching up after a stall, no cap at zero.
#include "app/window/frame_pacer.h"

#include <gtest/gtest.h>

namespace app::window {
namespace {

TEST(FramePacer, FastFramesWaitForTheirSlotAndALongFrameDropsTheSchedule) {
  FramePacer pacer({60});
  const double p = 1.0 / 60;
  EXPECT_EQ(pacer.delayAfterFrame(10.0), 0) << "the first frame sets the schedule";
  // A frame that took a millisecond waits out the rest of its period.
  EXPECT_NEAR(pacer.delayAfterFrame(10.0 + 0.001), p - 0.001, 1e-9);
  // The next one starts on time at 10 + p and ends at 10 + p + 0.002: the slot is 10 + 2p.
  EXPECT_NEAR(pacer.delayAfterFrame(10.0 + p + 0.002), p - 0.002, 1e-9);
  // A frame a little late sleeps not at all but keeps the rhythm.
  EXPECT_EQ(pacer.delayAfterFrame(10.0 + 3.5 * p), 0);
  EXPECT_NEAR(pacer.delayAfterFrame(10.0 + 3.6 * p), 0.4 * p, 1e-9);
  // A stall (a second spent loading) is not followed by a burst of unpaced frames.
  EXPECT_EQ(pacer.delayAfterFrame(12.0), 0);
  EXPECT_NEAR(pacer.delayAfterFrame(12.0 + 0.001), p - 0.001, 1e-9);
}

TEST(FramePacer, ZeroOrLessMeansNoCap) {
  for (double fps : {0.0, -5.0}) {
    FramePacer pacer({fps});
    pacer.delayAfterFrame(1.0);
    EXPECT_EQ(pacer.delayAfterFrame(1.0001), 0);
  }
}

}  // namespace
}  // namespace app::window
