// The gas pump on the real scene: five reports in five seconds, stopped by a removal and continued after.
#include <gtest/gtest.h>

#include "carwash/gas_pump.h"
#include "wash_game.h"

namespace {

using wash_test::WashGame;

// Runs one fuelling in three stages: the tip is put on the tank until two reports are in, a drag
// takes the pump away, and putting it back adds the remaining three. The pump's own count and the
// flow's stars must agree at the pause and at the end.
TEST(GasPumpTest, FiveReportsInFiveSecondsStoppedByRemovalAndContinuedAfterReinsertion) {
  WashGame game(0);
  game.skipIntroduction();
  game.flow().Fuel();
  game.play.runFrames(2);
  auto& pump = *game.flow().GasPump->getComponent<GasPump>();
  ASSERT_TRUE(pump.FuelTank && pump.NozzleTip);
  auto putTipOnTank = [&] {
    // Moves the whole pump by the gap between tip and tank, so the tip lands on the tank.
    pump.transform().setPosition(pump.transform().position() + (pump.FuelTank->transform().position() - pump.NozzleTip->transform().position()));
  };
  putTipOnTank();
  game.play.runFrames(1);
  EXPECT_TRUE(pump.bTanking);
  EXPECT_TRUE(game.engine.log().has("Insert"));
  ASSERT_TRUE(game.runUntil([&] { return pump.fuel == 2; }, 3.5));

  sb::PointerEventData lift;
  lift.position = {10, 10};
  // The drag begins only once the pump allows dragging again.
  ASSERT_TRUE(game.runUntil([&] { return pump.bEnableDrag; }, 1));
  pump.onBeginDrag(lift);
  game.runSeconds(0.5);
  EXPECT_TRUE(game.engine.log().has("Remove"));
  EXPECT_TRUE(game.engine.log().has("RemoveEnd"));
  EXPECT_FALSE(pump.bTanking);
  pump.onEndDrag(lift);
  pump.transform().setPosition({3, 0, pump.transform().position().z});
  game.runSeconds(2);
  EXPECT_EQ(pump.fuel, 2) << "a removed pump fills nothing";
  EXPECT_EQ(game.flow().starsFuel, 2);

  putTipOnTank();
  game.runSeconds(4);
  EXPECT_EQ(pump.fuel, 5);
  EXPECT_EQ(game.flow().starsFuel, 5);
}

}  // namespace
