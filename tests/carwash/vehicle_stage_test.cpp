// The vehicle stage: the pedal's time scale, the test drive's unscaled 30 s, the flyers' flags, the lift and a bad index.
#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "wash_game.h"

namespace {

using wash_test::WashGame;

// Follows a vehicle through its stay on the stage: arrival, the lift between the garages, and the
// test drive with its pedal. Most steps are started by setting a static flag of the stage and
// letting game time run, then read back from the time scale, the animator flags or the positions.
// The test drive needs the introduction skipped first, and 5.5 s to get going.
void startTestDrive(WashGame& game) {
  game.skipIntroduction();
  MoveVehicle::bTestDrive = true;
  game.runSeconds(5.5);
}

TEST(VehicleStage, HoldingThePedalReachesThreeAndReleasingComesBackToExactlyOne) {
  WashGame game(0);
  startTestDrive(game);
  MoveVehicle& stage = game.stage();
  stage.btnGasPedalPressed();
  game.runSeconds(12);
  EXPECT_EQ(game.engine.time().timeScale(), 3.f);
  const float needle = stage.IndicatorArrow->transform().localEulerAngles().z;
  // Euler angles are read from 0 to 360, so -80 appears as 280.
  EXPECT_NEAR(needle, 280, 5) << "-80 degrees at full speed";

  stage.btnGasPedalReleased();
  EXPECT_FLOAT_EQ(game.engine.time().timeScale(), 3.f * 0.99f) << "1 % at once, then every 0.1 s";
  game.runSeconds(20);
  // About 110 steps of 1 % lead from 3 down to 1. The exact comparison demands that the last step
  // lands on 1 and does not end just beside it.
  EXPECT_EQ(game.engine.time().timeScale(), 1.f);
}

TEST(VehicleStage, TheTestDriveLastsThirtyUnscaledSecondsHoweverFastItRuns) {
  for (bool pedal : {false, true}) {
    WashGame game(0);
    startTestDrive(game);
    MoveVehicle& stage = game.stage();
    ASSERT_TRUE(stage.bSpeedUpTime);
    // Part of the drive has already passed, so its start is worked back: at 12 s with 0.5 s on the
    // drive's clock it began at 11.5 s and must end at 41.5 s.
    const double from = game.engine.time().unscaledTime() - stage.timeTestDrive;
    if (pedal) stage.btnGasPedalPressed();
    ASSERT_TRUE(game.runUntil([&] { return stage.bSlowDown; }, 40));
    EXPECT_NEAR(game.engine.time().unscaledTime() - from, 30, 0.1) << (pedal ? "pedal held" : "no pedal");
    ASSERT_TRUE(game.play.waitForScene("SelectCar", 10));
    // Time scale and flag outlive the stage's scene, so both must be back to normal before the
    // next vehicle.
    EXPECT_EQ(game.engine.time().timeScale(), 1.f);
    EXPECT_FALSE(MoveVehicle::bTestDrive);
  }
}

TEST(VehicleStage, FlyersUseTheirOwnFlagsAndFinishTheDriveInLater) {
  struct Case {
    int vehicle;
    bool drivingAt35;
    const char* outFlag;
    const char* testFlag;
  };
  // At the first check vehicle 0 has finished driving in, while 20 and 21 still have `bDrive` set.
  // Vehicle 0 uses one flag for leaving and testing; the flyers change from one to another.
  for (Case c : {Case{0, false, "bDrive", "bDrive"}, Case{20, true, "bFlyOut", "bTest"}, Case{21, true, "bFlyOut", "bTest"}}) {
    WashGame game(c.vehicle);
    sb::Animator* anim = game.stage().newVehicleAnimator.get();
    ASSERT_NE(anim, nullptr);
    game.runSeconds(3.5 + 0.5);  // timeA starts at -0.5
    EXPECT_EQ(anim->getBool("bDrive"), c.drivingAt35) << c.vehicle;
    game.runSeconds(2);
    MoveVehicle::bTestDrive = true;
    game.runSeconds(0.8);
    EXPECT_TRUE(anim->getBool(c.outFlag)) << c.vehicle;
    game.runSeconds(4.5);
    EXPECT_TRUE(anim->getBool(c.testFlag)) << c.vehicle;
    if (c.vehicle != 0) {
      EXPECT_FALSE(anim->getBool("bFlyOut"));
    }
  }
}

TEST(VehicleStage, TheLiftTakesTheVehicleDownAndBringsItIntoTheSecondGarage) {
  WashGame game(4);
  game.skipIntroduction();
  MoveVehicle& stage = game.stage();
  sb::Object* holder = game.engine.find("VehicleHolder");
  const float parked = holder->transform().position().y;
  MoveVehicle::bMoveDown = true;
  // After 2.5 s the vehicle is down and the first background still shows; a second later the
  // backgrounds have changed while it is away. The last 4 s bring it back to its parked height.
  game.runSeconds(2.5);
  EXPECT_LT(holder->transform().position().y, parked - 5);
  EXPECT_TRUE(stage.SalonBG->activeSelf());
  game.runSeconds(1);
  EXPECT_FALSE(stage.SalonBG->activeSelf());
  EXPECT_TRUE(stage.GarargeBG->activeSelf());
  game.runSeconds(4);
  EXPECT_FALSE(MoveVehicle::bMoveDown);
  EXPECT_NEAR(holder->transform().position().y, parked, 0.01f);
}

TEST(VehicleStage, ACatalogueIndexWithoutAVehicleLeavesThePlaceholder) {
  // The catalogue runs from 0 to 21. These values become -1, 22 and -5: one below it, one above it
  // and one far below.
  for (int slider : {0, 23, -4}) {
    WashGame game(slider - 1);
    game.runSeconds(1);
    sb::Object* car = game.engine.find("VehicleHolder")->findChild("CAR");
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->childCount(), 0) << "the placeholder, not a vehicle";
    EXPECT_TRUE(game.engine.log().contains("has no template"));
  }
}

TEST(VehicleStage, EachVehicleHasItsScaleAndWheelCount) {
  for (int v : {0, 8, 15, 17, 20}) {
    WashGame game(v);
    sb::Object* car = game.engine.find("VehicleHolder")->findChild("CAR");
    EXPECT_FLOAT_EQ(car->transform().localScale().x, MoveVehicle::VehicleScale[static_cast<std::size_t>(v)]);
    EXPECT_EQ(MoveVehicle::wheelsCount, MoveVehicle::VehicleWheelsCount[static_cast<std::size_t>(v)]);
    int wheels = 0;
    // Looks for three wheels whatever the table says, so one too many fails as well as one too
    // few.
    for (int w = 1; w <= 3; ++w) wheels += car->findChild("Wheel" + std::to_string(w) + "/AnimationHolder/Mask/Wheel") != nullptr;
    EXPECT_EQ(wheels, MoveVehicle::wheelsCount) << v;
  }
}

}  // namespace
