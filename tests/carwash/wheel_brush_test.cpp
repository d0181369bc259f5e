// The wheel brush on the real scene: a report on every pass, the dirt gone on the eighth, all five stars.
#include <gtest/gtest.h>

#include "carwash/wash_find.h"
#include "carwash/wheel_brush.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "wash_game.h"

namespace {

using wash_test::WashGame;

// Runs the brush over each wheel of vehicles with two and three wheels, holding the finger on the
// dirt until a wanted pass count is reached. The brush's own per-wheel status serves as the clock,
// so the test does not depend on the length of a pass. Dirt, remaining list and stars are then
// compared with that count.
struct BrushCase {
  int vehicle;
  int wheels;
};

class WheelBrushPasses : public ::testing::TestWithParam<BrushCase> {};

TEST_P(WheelBrushPasses, EveryPassReportsAndTheEighthTakesTheDirtOffSoTheFifthStarComes) {
  const BrushCase c = GetParam();
  const auto seed = wash_test::seedWhere(c.vehicle, [](const std::string& removed) { return removed.find("05") == std::string::npos; });
  ASSERT_NE(seed, 0u);
  WashGame game(c.vehicle, seed);
  game.skipIntroduction();
  // Confirms the wheel count given in the parameters, on which every loop below relies.
  ASSERT_EQ(MoveVehicle::wheelsCount, c.wheels);
  game.flow().WheelBrush();
  game.play.runFrames(2);
  auto& brush = *game.flow().WheelBrushTool->getComponent<WheelBrush>();
  std::string wheels;
  for (int n = 1; n <= c.wheels; ++n) wheels += "Wheel" + std::to_string(n) + ",";
  EXPECT_EQ(brush.LeftToBeCleaned, wheels);
  // Wheels the vehicle lacks start at 7: with two wheels, that is index 2 alone.
  for (int n = c.wheels + 1; n <= 3; ++n) EXPECT_EQ(brush.dirtWheelStatus[static_cast<std::size_t>(n - 1)], 7);

  sb::Object* car = wash::car(game.engine);
  for (int n = 1; n <= c.wheels; ++n) {
    sb::Object* rim = car->findChild("Wheel" + std::to_string(n) + "/AnimationHolder/Mask/Wheel");
    // A Ref turns false once its object is destroyed, so it can still be tested after the eighth
    // pass.
    sb::Ref<sb::Object> dirt(*rim->findChild("WheelDirt01"));
    const sb::Vector3 s = sb::Camera::main(game.engine)->worldToScreenPoint(dirt->transform().position());
    brush.x = s.x;
    brush.y = s.y;
    auto& status = brush.dirtWheelStatus[static_cast<std::size_t>(n - 1)];
    // The finger stays until the pass that brings the count to m has begun, then lifts.
    auto passesTo = [&](int m) {
      brush.bDrag = true;
      // The count rises when a pass begins, so after lifting the finger the helper also waits for
      // bCleaning to drop before anything is checked.
      const bool begun = game.runUntil([&] { return status == m; }, 3);
      brush.bDrag = false;
      return begun && game.runUntil([&] { return !brush.bCleaning; }, 1);
    };
    ASSERT_TRUE(passesTo(1)) << "wheel " << n;
    EXPECT_GE(dirt->getComponent<sb::SpriteRenderer>()->color.a, 1.f) << "a first pass shows nothing";
    ASSERT_TRUE(passesTo(7)) << "wheel " << n;
    EXPECT_TRUE(dirt) << "seven passes leave the dirt on";
    EXPECT_LT(dirt->getComponent<sb::SpriteRenderer>()->color.a, 0.3f);
    ASSERT_TRUE(passesTo(8)) << "wheel " << n;
    // One more frame for the removal of the dirt to take effect.
    game.play.runFrames(1);
    EXPECT_FALSE(dirt);
  }
  EXPECT_EQ(brush.LeftToBeCleaned, "");
  // Two wheels make 16 passes and three make 24, yet both end on exactly five stars.
  EXPECT_EQ(game.flow().starsCleanWheelBrush, 5);
}

INSTANTIATE_TEST_SUITE_P(CarWash, WheelBrushPasses, ::testing::Values(BrushCase{0, 2}, BrushCase{8, 3}, BrushCase{19, 3}));

}  // namespace
