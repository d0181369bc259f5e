// The ramp level's rules on the real scene: the timer's digits, failing once, pickups, the speed boost, the
// revive after a fall, the trolley on a fan, and the tuning the vehicle gets.
#include <gtest/gtest.h>

#include "othermodes/trolly.h"
#include "platform/vehicle/vehicle_operations.h"
#include "ramp_run.h"

namespace {

using ramp_test::RampRun;

/// The first object under the level in play with this name prefix, or null.
sb::Object* first(RampRun& run, const std::string& prefix) {
  // `currentLevel` counts from zero, while `open` takes level numbers from 1: level 4 is entry 3
  // here. Only direct children are searched, and the first match in child order is returned.
  sb::Object* level = run.gp().gameData[static_cast<std::size_t>(GamePlay::currentLevel)].Level.get();
  for (sb::Object* child : level->children())
    if (child->name().rfind(prefix, 0) == 0) return child;
  return nullptr;
}

/// Puts `object` where the car is, so the physics reports the contact.
void onto(RampRun& run, sb::Object& object) {
  // The object is moved and the car stays where it is, so the contact doesn't depend on driving.
  // The half unit of height puts the object's origin above the car's own, and the contact gets
  // three frames to be reported.
  object.transform().setPosition(run.car().transform().position() + sb::Vector3{0, 0.5f, 0});
  run.play.runFrames(3);
}

TEST(RampTimer, ShowsTwoDigitsWithALeadingZeroUpToNine) {
  // Fractions are cut off, not rounded: 9.9 stays "09" and 59.5 stays "59", so a seconds field
  // can't reach "60" just before the minute turns.
  struct Case {
    float value;
    const char* text;
  } cases[] = {{0, "00"}, {9, "09"}, {9.9f, "09"}, {10, "10"}, {59.5f, "59"}};
  for (const Case& c : cases) EXPECT_EQ(GamePlay::twoDigits(c.value), c.text) << c.value;

  RampRun run;
  run.open(1, 0, 4);  // the timer shows after the countdown
  // 70.5 s is one minute and 10.5 s. The extra half second keeps the one frame run below from
  // pulling the display down to "09".
  run.gp().gameTime = 70.5f;
  run.play.runFrames(1);
  EXPECT_EQ(*run.play.text("RampCanvas/TimePanel/Minutes"), "01:");
  EXPECT_EQ(*run.play.text("RampCanvas/TimePanel/Seconds"), "10");
}

TEST(RampEnds, TimeUpAndOutOfFuelEachFailOnce) {
  {
    RampRun run;
    run.open(1, 0, 7);
    // 0.05 s is three frames at 60 Hz, so six frames carry the timer past zero.
    run.gp().gameTime = 0.05f;
    run.play.runFrames(6);
    EXPECT_TRUE(run.gp().IsLevelFailed);
    EXPECT_TRUE(run.play.shown("RampCanvas/TimeUpPanel"));
    EXPECT_EQ(run.engine.time().timeScale(), 0);
    // The panel is hidden by hand so that a second failure would give itself away by showing it
    // again during the next 30 frames.
    run.engine.find("RampCanvas/TimeUpPanel")->setActive(false);
    run.play.runFrames(30);
    EXPECT_FALSE(run.play.shown("RampCanvas/TimeUpPanel")) << "a failed level fails again";
  }
  {
    RampRun run;
    run.open(1, 0, 7);
    // An empty tank must end in the general fail panel. The panel named for fuel has to stay
    // hidden.
    run.car().fuel = 0;
    run.play.runFrames(10);
    EXPECT_TRUE(run.gp().IsLevelFailed);
    EXPECT_TRUE(run.play.shown("RampCanvas/LevelFailPanel"));
    EXPECT_FALSE(run.play.shown("RampCanvas/OutofFuelPanel"));
    run.engine.find("RampCanvas/LevelFailPanel")->setActive(false);
    run.play.runFrames(30);
    EXPECT_FALSE(run.play.shown("RampCanvas/LevelFailPanel")) << "a failed level fails again";
  }
}

TEST(RampPickups, ScoreFuelAndSpeedEachDoTheirOwnThing) {
  RampRun run;
  // Level 4 is expected to hold "Score", "Fuel" and "SpeedUp" objects, because each one is looked
  // up by its prefix and dereferenced.
  run.open(4, 1, 7);
  GamePlay& gp = run.gp();
  const float top = gp.MaxSpeed;
  ASSERT_GT(top, 0);

  onto(run, *first(run, "Score"));
  EXPECT_EQ(gp.LevelScore, 10);
  EXPECT_EQ(*run.play.text("RampCanvas/ScorePanel/ScoreText"), "10");

  // Both things that the pickup restores are taken away first: the fuel is set low and the engine
  // is stopped. The tolerance on the fuel leaves room for a little being used within the three
  // frames.
  run.car().fuel = 3;
  sb::EngineStop(run.car());
  onto(run, *first(run, "Fuel"));
  EXPECT_NEAR(run.car().fuel, run.car().fuelCapacity, 0.05f);
  EXPECT_TRUE(run.car().engineRunning());

  onto(run, *first(run, "SpeedUp"));
  EXPECT_EQ(run.car().maxSpeed, 2 * top);
  // The two runs bracket the end of the boost: the doubled speed still holds 14.5 s after the
  // pickup frames and is gone one second later, back to exactly the value read at the start.
  run.play.runSeconds(14.5);
  EXPECT_EQ(run.car().maxSpeed, 2 * top);
  run.play.runSeconds(1);
  EXPECT_EQ(run.car().maxSpeed, top);
}

TEST(RampRevive, AFallAfterACheckpointOffersARevivePerFall) {
  RampRun run;
  run.open(1, 0, 7);
  GamePlay& gp = run.gp();
  onto(run, *first(run, "CheckPoint"));
  ASSERT_TRUE(gp.IsCheckPointTrue);
  // The time kept at the checkpoint is read before the falls, since each revive is measured
  // against it.
  const float checkpointTime = gp.PGameTime;

  // A second round shows that one checkpoint serves more than one fall, with a fresh offer and a
  // countdown from 5 each time.
  for (int fall = 1; fall <= 2; ++fall) {
    // After the revive `before` is used for its address alone, to show that the level now has
    // another vehicle object.
    sb::VehicleController& before = run.car();
    before.transform().setPosition({30, 0.5f, 40});
    run.play.runFrames(5);
    ASSERT_TRUE(run.play.shown("RampCanvas/ReviveButton")) << "fall " << fall;
    EXPECT_EQ(*run.play.text("RampCanvas/ReSpawnCountDownText"), "5");
    run.play.holdKey(sb::Key::R, 0.1);
    run.play.runFrames(2);
    EXPECT_FALSE(run.play.shown("RampCanvas/ReviveButton"));
    EXPECT_TRUE(gp.ReviveButtonPressed);
    sb::VehicleController& after = run.car();
    EXPECT_NE(&after, &before);
    EXPECT_NEAR(after.fuel, after.fuelCapacity, 0.05f);
    EXPECT_EQ(after.steerAngle, 40);
    // The revive sets the clock to the checkpoint's time plus 5 s, whatever was left at the fall.
    // The 0.2 s covers the frames run since the key was pressed.
    EXPECT_NEAR(gp.gameTime, checkpointTime + 5, 0.2f);
    EXPECT_NEAR(after.transform().position().z, gp.CheckPointPosition.z, 1);
    // Six seconds outlast the countdown that began at 5, so a countdown still running after the
    // revive would fail the level here.
    run.play.runSeconds(6);
    EXPECT_FALSE(gp.IsLevelFailed);
  }
}

TEST(RampRevive, NotTakingItFailsTheLevelAndWithoutACheckpointAFallFailsAtOnce) {
  {
    RampRun run;
    run.open(1, 0, 7);
    onto(run, *first(run, "CheckPoint"));
    run.car().transform().setPosition({30, 0.5f, 40});
    // Four seconds are inside the countdown from 5, and the next 1.5 s take it past its end, to
    // 5.5 s in all.
    run.play.runSeconds(4);
    EXPECT_FALSE(run.gp().IsLevelFailed);
    run.play.runSeconds(1.5);
    EXPECT_TRUE(run.gp().IsLevelFailed);
    EXPECT_TRUE(run.play.shown("RampCanvas/LevelFailPanel"));
  }
  {
    RampRun run;
    run.open(1, 0, 7);
    // This is the same fall without a checkpoint: five frames are enough for the failure, with no
    // countdown to wait for.
    run.car().transform().setPosition({30, 0.5f, 40});
    run.play.runFrames(5);
    EXPECT_TRUE(run.gp().IsLevelFailed);
    EXPECT_FALSE(run.play.shown("RampCanvas/ReviveButton"));
  }
}

TEST(RampObstacles, ATrolleyFailsAfterFourSecondsOnAFanAndLeavingResetsIt) {
  RampRun run;
  run.open(1, 0, 7);
  sb::Object* trolley = first(run, "Trolley");
  sb::Object* fan = first(run, "Fan");
  ASSERT_TRUE(trolley && fan);
  auto* t = trolley->getComponent<Trolly>();
  trolley->transform().setPosition(fan->transform().position());
  run.play.runSeconds(2);
  // Two of the four seconds are used up, so about 2 is left. The bound of 2.5 proves that the
  // count runs while the trolley is on the fan.
  EXPECT_LT(t->time, 2.5f);
  // Twelve units back along z takes the trolley off the fan, and the count must return to exactly
  // 4.
  trolley->transform().setPosition(fan->transform().position() + sb::Vector3{0, 0, -12});
  run.play.runSeconds(0.2);
  EXPECT_EQ(t->time, 4);
  trolley->transform().setPosition(fan->transform().position());
  // Without the reset the two stays would add up to 5.5 s and fail the level here. With it, 3.5 s
  // is still short of 4 and the last second goes past it.
  run.play.runSeconds(3.5);
  EXPECT_FALSE(run.gp().IsLevelFailed);
  run.play.runSeconds(1);
  EXPECT_TRUE(run.gp().IsLevelFailed);
}

TEST(RampObstacles, HittingAHurdleShowsTheFailPanelAndFreezesTime) {
  RampRun run;
  run.open(3, 0, 7);
  sb::Object* block = first(run, "Hurdle");
  ASSERT_TRUE(block);
  // The hurdle is placed four units ahead along z and the car drives into it under throttle,
  // unlike the pickups, which are set down on the car.
  block->transform().setPosition(run.car().transform().position() + sb::Vector3{0, 0, 4});
  run.play.holdAxis("Vertical", 1);
  run.play.runSeconds(3);
  EXPECT_TRUE(run.play.shown("RampCanvas/LevelFailPanel"));
  EXPECT_EQ(run.engine.time().timeScale(), 0);
}

TEST(RampTuning, KeysThatWereNeverWrittenKeepTheVehiclesOwnTuning) {
  {
    RampRun run;
    run.open(1, 2, 7);
    const sb::VehicleController& car = run.car();
    // No speed or fuel keys are written in this run. If a missing key were taken as zero, these
    // lower bounds would fail.
    EXPECT_GT(car.maxSpeed, 50);
    EXPECT_GT(car.fuelCapacity, 5);
    EXPECT_NEAR(car.fuel, car.fuelCapacity, 0.05f);
  }
  {
    RampRun run;
    // The keys have to be written before `open`, which loads the scene and sets up the vehicle.
    // The 1 in their names matches the vehicle index passed to `open`.
    run.engine.prefs().setFloat("Player1Speed", 70);
    run.engine.prefs().setFloat("Player1Fuel", 12);
    run.open(1, 1, 7);
    EXPECT_EQ(run.car().maxSpeed, 70);
    EXPECT_EQ(run.car().fuelCapacity, 12);
    EXPECT_EQ(run.gp().MaxSpeed, 70);
  }
}

}  // namespace
