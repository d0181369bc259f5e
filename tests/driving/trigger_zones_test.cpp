// The bus's trigger zones and obstacles: what each tag does to the level, the stop sequence and the parking bar.
#include <gtest/gtest.h>

#include "driving/checkpoint.h"
#include "driving/passenger_move.h"
#include "driving_scene.h"
#include "platform/physics/physics_types.h"

namespace driving_test {
namespace {

struct TriggerZonesTest : DrivingFixture {
  /// A trigger zone with `tag`, as the bus meets it.
  sb::Collider& zone(const std::string& tag) {
    return engine.createObject(tag + "Zone").addComponent<sb::BoxCollider>();
  }
  void enter(const std::string& tag) { scene.misc->onTriggerEnter(zone(tag)); }
  // Fills in just the collision's object and calls the handler directly, so no physical contact is
  // needed.
  void hit(const std::string& tag) {
    sb::Collision collision;
    collision.object = &engine.createObject(tag + "Obstacle");
    collision.object->setTag(tag);
    scene.misc->onCollisionEnter(collision);
  }
  // Sets the tag on the object, where zone() uses it for the name.
  sb::Collider& tagged(const std::string& tag) {
    sb::Collider& c = zone(tag);
    c.object().setTag(tag);
    return c;
  }
};

TEST_F(TriggerZonesTest, PickupsAddTimeAndFuelAndDisappear) {
  load();
  gc().petrollbar->fillAmount = 0.2f;
  sb::Collider& timer1 = tagged("Timer");
  sb::Collider& timer2 = tagged("Timer");
  sb::Collider& can = tagged("petrol");
  // No frame runs between this reading and the check, so the clock can't count down in between and
  // the difference is exactly the two pickups, 15 each.
  const float before = gc().m_GameTime;
  scene.misc->onTriggerEnter(timer1);
  scene.misc->onTriggerEnter(timer2);
  EXPECT_FLOAT_EQ(gc().m_GameTime, before + 30);
  EXPECT_TRUE(playing(gc().pickup));
  scene.misc->onTriggerEnter(can);
  EXPECT_FLOAT_EQ(gc().petrollbar->fillAmount, 1);
  for (sb::Collider* c : {&timer1, &timer2, &can}) EXPECT_FALSE(c->object().activeSelf());
}

TEST_F(TriggerZonesTest, EachPedestrianHitCostsTwentyCoinsAndMayGoBelowZero) {
  prefs().setInt("CurrentLevel", 1);
  load();
  sb::Collider& pedestrian = tagged("Human");
  // The same pedestrian is hit six times, 6 × 20 = 120. It isn't used up like a pickup, so each
  // touch costs again.
  for (int i = 0; i < 6; ++i) scene.misc->onTriggerEnter(pedestrian);
  EXPECT_EQ(gc().gameData[0].levelcomletescore, kBaseReward - 120);
  EXPECT_EQ(gc().levelscoreminus, 120);
  EXPECT_TRUE(pedestrian.object().activeSelf());
}

TEST_F(TriggerZonesTest, WaterFailsHalfASecondLaterEvenAfterCompletion) {
  load();
  // Marked as completed first, to show that water overrides it: the flag must be false again once
  // the level has failed.
  gc().islevelcompleted = true;
  scene.misc->onTriggerEnter(tagged("water"));
  EXPECT_TRUE(engine.log().has("this is water"));
  // The waits bracket the delay: not failed after 24 frames, failed after 36.
  frames(24);
  EXPECT_FALSE(gc().m_IsLevelFailed);
  frames(12);
  EXPECT_TRUE(gc().m_IsLevelFailed);
  EXPECT_FALSE(gc().islevelcompleted);
  EXPECT_TRUE(shown(gc().levelfailpnl));
}

TEST_F(TriggerZonesTest, FinishCompletesTheLevelAfterFourTenthsOfASecond) {
  load();
  // Started first, so that the check below shows the finish zone switching it off at once, ahead
  // of the delayed completion.
  scene.vehicle->startEngine();
  scene.misc->onTriggerEnter(tagged("Finish"));
  EXPECT_FALSE(scene.vehicle->engineRunning());
  // Completion must fall on the 24th or 25th frame.
  frames(23);
  EXPECT_FALSE(gc().islevelcompleted);
  frames(2);
  EXPECT_TRUE(gc().islevelcompleted);
  EXPECT_TRUE(shown(gc().leveluppnl));
}

TEST_F(TriggerZonesTest, HurdlesEmptyTheHappinessBar) {
  struct Case {
    float happiness;
    bool fails;
    float after;
  };
  for (Case c : {Case{0.15f, true, 0}, Case{0.16f, false, 0.01f}, Case{1, false, 0.85f}}) {
    SCOPED_TRACE(c.happiness);
    // Reloads for each case, so a failure in one can't carry over into the next.
    load();
    gc().customerhappybar->fillAmount = c.happiness;
    // A hurdle costs 0.15, and reaching zero is what fails the level: 0.15 leaves 0 and fails,
    // 0.16 leaves 0.01 and goes on. No frame is needed for this.
    hit("Hurdle");
    EXPECT_EQ(gc().m_IsLevelFailed, c.fails);
    EXPECT_NEAR(gc().customerhappybar->fillAmount, c.after, 1e-5);
  }
}

TEST_F(TriggerZonesTest, UntaggedObstaclesAndZonesChangeNothing) {
  load();
  const float time = gc().m_GameTime;
  hit("Untagged");
  enter("Untagged");
  EXPECT_FLOAT_EQ(gc().customerhappybar->fillAmount, 1);
  EXPECT_FLOAT_EQ(gc().m_GameTime, time);
}

TEST_F(TriggerZonesTest, LeavingAStopOrTheFinishEmptiesTheParkingBar) {
  for (const char* tag : {"Checkpoint", "Finish"}) {
    SCOPED_TRACE(tag);
    load();
    // While this is set the bar fills by 0.2 a second: 0.5 becomes 0.7 after one second, and two
    // more would give 1.1, which is capped at 1.
    scene.misc->isstay = true;
    gc().parkingfill->fillAmount = 0.5f;
    seconds(1);
    EXPECT_NEAR(gc().parkingfill->fillAmount, 0.7f, 0.01f);
    seconds(2);
    EXPECT_FLOAT_EQ(gc().parkingfill->fillAmount, 1);
    scene.misc->onTriggerExit(tagged(tag));
    EXPECT_FALSE(scene.misc->isstay);
    EXPECT_FALSE(shown(gc().parkingbaaar));
    EXPECT_FLOAT_EQ(gc().parkingfill->fillAmount, 0);
  }
}

TEST_F(TriggerZonesTest, StopSequenceHaltsTheBusAtTheStopAndSendsTheWalker) {
  sb::Ref<Passenger_Move> walker;
  // Must be assigned before load(), which builds the scene with it.
  configure = [&](GameController&) {
    walker = &sb::build::object(engine, "Walker").at({0, 0, -10}).add<Passenger_Move>();
  };
  load();
  // Starts from the cockpit view so that the switch to the chase view can be seen.
  scene.rig->view = sb::CameraView::Cockpit;
  auto stopObject = sb::build::object(engine, "Stop").tag("Checkpoint").at({3, 0, 7}).rotated({0, 45, 0});
  stopObject.add<sb::BoxCollider>().setIsTrigger(true);
  auto& stop = stopObject.add<Checkpoint>();
  // Starts inactive, because the sequence itself has to show the next stop.
  stop.nextdestination = &sb::build::object(engine, "NextStop").active(false).object();
  frames(1);
  // The checks from here to the next wait run without a frame in between, so these effects belong
  // to the touch itself and not to the delayed steps.
  scene.misc->onTriggerEnter(*stopObject->getComponent<sb::BoxCollider>());
  EXPECT_FALSE(stopObject->activeSelf());
  EXPECT_EQ(scene.misc->tempPassenger.get(), gc().levelPositions()->passenger.get());
  EXPECT_TRUE(shown(gc().fadescreen));
  EXPECT_FALSE(scene.vehicle->driverInput());
  EXPECT_EQ(scene.rig->view, sb::CameraView::Chase);
  EXPECT_EQ(gc().minimap->destinationPoint.get(), stop.nextdestination.get());
  EXPECT_TRUE(shown(gc().droppoint));
  EXPECT_FALSE(shown(scene.misc->controlCanvas));
  EXPECT_TRUE(stop.deactiveMe);
  EXPECT_TRUE(stop.nextdestination->activeSelf());
  EXPECT_TRUE(scene.misc->pickDropInAction);
  // 0.2 s later the bus stands at the stop; 0.3 s after that the walker sets off for the bus.
  seconds(0.25, kFrame);
  EXPECT_TRUE(sb::approximately(scene.bus->transform().position(), {3, 0, 7}));
  EXPECT_FALSE(walker->walk);
  // Brings the total to 0.55 s, just past the 0.2 + 0.3 = 0.5 s at which the walker sets off.
  seconds(0.3, kFrame);
  EXPECT_TRUE(walker->walk);
  EXPECT_EQ(walker->dest.get(), scene.bus->child(0));
}

TEST_F(TriggerZonesTest, ZonesWithoutALevelControllerAreLoggedAndIgnored) {
  load();
  // Cleared after load(), so the scene is complete and the level controller is the one thing the
  // handler can't find.
  GameController::ins.reset();
  enter("Timer");
  EXPECT_TRUE(engine.log().contains("PlayerMiscController: no level controller"));
}

}  // namespace
}  // namespace driving_test
