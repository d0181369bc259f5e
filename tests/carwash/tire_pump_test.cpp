// The tire pump on the real scene: it attaches at a valve, a lift mid-inflation keeps the step, and it goes on.
#include <gtest/gtest.h>

#include "carwash/tire_pump.h"
#include "carwash/wash_find.h"
#include "platform/render/camera.h"
#include "wash_game.h"

namespace {

using wash_test::WashGame;

// Inflates the first tyre in two goes: the pump is attached until some steps are done, dragged
// away and left alone for a while, then attached again until step 8. The step is stored per wheel,
// so it must outlast the break. Only a full tyre leaves the remaining list.
TEST(TirePumpTest, ALiftMidInflationKeepsTheStepAndAttachingAgainContinues) {
  WashGame game(0);
  game.skipIntroduction();
  game.flow().InflateTyres();
  game.play.runFrames(2);
  auto& pump = *game.flow().TirePump->getComponent<TirePump>();
  ASSERT_TRUE(pump.Wheel[0] && pump.PumpTip);
  EXPECT_EQ(pump.LeftToBeCleaned, "Wheel1,Wheel2,");
  auto putTipOnValve = [&] {
    pump.transform().setPosition(pump.transform().position() + (pump.Wheel[0]->transform().position() - pump.PumpTip->transform().position()));
  };
  putTipOnValve();
  game.play.runFrames(1);
  EXPECT_TRUE(pump.bPumping);
  EXPECT_FALSE(pump.bEnableDrag) << "the pump moves itself while it attaches";
  game.runSeconds(2.2);
  // The step must lie between 1 and 7, or the lift would not come in the middle of the inflation.
  const int step = pump.WheelInflated[0];
  EXPECT_GE(step, 1);
  EXPECT_LT(step, 8);

  sb::PointerEventData lift;
  lift.position = {10, 10};
  pump.onBeginDrag(lift);
  game.runSeconds(0.1);
  pump.transform().setPosition({-6, 2, pump.transform().position().z});
  game.runSeconds(0.6);
  EXPECT_FALSE(pump.bPumping);
  pump.onEndDrag(lift);
  // Placed away from the valve again after the drag ends, so the wait below runs with the tip off
  // the valve wherever the release left the pump.
  pump.transform().setPosition({-6, 2, pump.transform().position().z});
  game.runSeconds(2);
  EXPECT_EQ(pump.WheelInflated[0], step) << "a lifted pump keeps the tyre at its step";

  putTipOnValve();
  game.runSeconds(8);
  EXPECT_EQ(pump.WheelInflated[0], 8);
  EXPECT_EQ(pump.LeftToBeCleaned, "Wheel2,");
  game.runSeconds(2);
  EXPECT_EQ(pump.WheelInflated[0], 8) << "a full tyre is never attached again";
}

}  // namespace
