// Passenger boarding: the walk to the door, every boarding state at the scene's clip lengths, and drop-off.
#include <gtest/gtest.h>

#include <vector>

#include "driving/passenger_control.h"
#include "driving_scene.h"
#include "platform/anim/animator.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/rigidbody.h"
#include "scenes/driving_level.h"

namespace driving_test {
namespace {

using Status = PassengerControl::CarStatus;

/// The driving scene with the bus's boarding fittings and a passenger standing near its door handle.
struct BoardingTest : DrivingFixture {
  sb::Ref<PassengerControl> passenger;
  sb::Ref<sb::Object> handle, door, seat, destination;
  sb::Ref<sb::Collider> handleZone;

  BoardingTest() {
    configure = [this](GameController&) {
      sb::ObjectBuilder bus(*scene.bus);
      PlayerMiscController& fittings = *scene.misc;
      auto h = bus.child("Handle").at({2, 0, 1}).tag("HandleTrigger");
      handleZone = &h.add<sb::BoxCollider>();
      handleZone->setIsTrigger(true);
      handle = &h.object();
      auto d = bus.child("Door").at({0, 0, 0});
      auto& doorAnimator = d.add<sb::Animator>();
      doorAnimator.setController(doorController());
      door = &d.object();
      seat = &bus.child("Seat").at({0, 1, 3}).object();
      fittings.handleTrigger = handle;
      fittings.Door = door;
      fittings.enim_door = &doorAnimator;
      fittings.SitPoint = {seat};
      destination = &sb::build::object(engine, "Destination").at({30, 0, 0}).object();

      auto p = sb::build::object(engine, "Passenger");
      p.add<sb::Animator>().setController(game::passengerAnimator());
      p.add<sb::Rigidbody>(sb::RigidbodyDef{.isKinematic = true});
      p.add<sb::NavAgent>();
      passenger = &p.add<PassengerControl>();
    };
  }

  static std::shared_ptr<const sb::AnimatorControllerDef> doorController() {
    auto d = std::make_shared<sb::AnimatorControllerDef>();
    sb::AnimatorLayerDef layer;
    layer.states = {{"Closed", 1, true, 1}, {"1", 0.5f, false, 1}};
    d->layers = {layer};
    return d;
  }

  /// Loads the level and stands the passenger `distance` units from the handle, facing as it does.
  void loadWithPassengerAt(float distance) {
    load();
    passenger->transform().setPositionAndRotation(handle->transform().position() + sb::Vector3{distance, 0, 0},
                                                  handle->transform().rotation());
  }

  /// Ticks until the passenger is in `status` (at most `limit` seconds); the time it took.
  double until(Status status, double limit = 10) {
    const double begin = engine.time().time();
    while (passenger->playerCarStatus != status && engine.time().time() - begin < limit) engine.tick(kFrame);
    EXPECT_EQ(passenger->playerCarStatus, status);
    return engine.time().time() - begin;
  }
  bool controlsShown() const { return gcRef()->controlsCanvas->activeSelf(); }
  const sb::Ref<GameController>& gcRef() const { return scene.gc; }

  /// Boards the passenger standing near the door: from the order to the seat.
  void board() {
    passenger->SitInCar(scene.bus.get());
    frames(1);
    passenger->onTriggerStay(*handleZone);
    until(Status::Sit);
  }
};

TEST_F(BoardingTest, PassengerWalksToTheDoorAndTheDoorOpensAtTheHandle) {
  loadWithPassengerAt(0.3f);
  ASSERT_EQ(passenger->DoorPosition.get(), handle.get());
  passenger->SitInCar(scene.bus.get());
  EXPECT_TRUE(engine.log().has("sit point assigned"));
  EXPECT_EQ(passenger->sitPoint.get(), seat.get());
  EXPECT_EQ(passenger->door.get(), door.get());
  EXPECT_EQ(passenger->Player.get(), scene.bus.get());
  frames(1);
  EXPECT_FALSE(passenger->StartMoving);
  EXPECT_FLOAT_EQ(passenger->m_Animator->getFloat("Forward"), 0.5f);
  passenger->onTriggerStay(*handleZone);
  EXPECT_TRUE(engine.log().has("this is getting in car"));
  EXPECT_TRUE(passenger->gettingOnCar);
  EXPECT_FLOAT_EQ(passenger->m_Animator->getFloat("Forward"), 0);
  EXPECT_EQ(scene.misc->enim_door->getCurrentAnimatorStateInfo(0).name, "1");
}

TEST_F(BoardingTest, BoardingRunsThroughEveryStateAtTheClipLengthAndEndsOnce) {
  loadWithPassengerAt(0.3f);
  const bool engineBefore = scene.vehicle->engineRunning();
  passenger->SitInCar(scene.bus.get());
  frames(1);
  passenger->onTriggerStay(*handleZone);
  // Idle until the passenger stands exactly at the handle, turned as it is; the driving controls hide meanwhile.
  EXPECT_LT(until(Status::OpenDoor), 0.5);
  EXPECT_FALSE(controlsShown());
  EXPECT_TRUE(sb::approximately(passenger->transform().position(), handle->transform().position()));
  EXPECT_TRUE(sb::approximately(passenger->transform().rotation(), handle->transform().rotation()));
  EXPECT_EQ(passenger->object().parent(), seat.get());
  EXPECT_EQ(passenger->m_Animator->getCurrentAnimatorStateInfo(0).name, "Drive Car");
  EXPECT_TRUE(passenger->m_Animator->getBool("DriveCar"));
  // Each step lasts one play of the 1.2 s clip.
  EXPECT_NEAR(until(Status::inCar), 1.2, 2 * kFrame);
  EXPECT_NEAR(door->transform().localPosition().x, 90, 1e-3);
  EXPECT_NEAR(until(Status::RollDoor), 1.2, 2 * kFrame);
  EXPECT_TRUE(passenger->ispicked);
  EXPECT_TRUE(sb::approximately(passenger->transform().localPosition(), sb::Vector3::zero()));
  EXPECT_NEAR(until(Status::Sit), 1.2, 2 * kFrame);
  EXPECT_TRUE(controlsShown());  // 3 s after the passenger last stood at the door
  scene.misc->pickDropInAction = true;
  seconds(1.05, kFrame);
  // One boarding, one engine toggle, however many frames the door took to roll.
  EXPECT_NE(scene.vehicle->engineRunning(), engineBefore);
  EXPECT_TRUE(scene.vehicle->driverInput());
  EXPECT_FALSE(scene.misc->pickDropInAction);
  EXPECT_EQ(scene.misc->tempPassenger.get(), &passenger->object());
  EXPECT_FALSE(passenger->gettingOnCar);
  seconds(3, kFrame);
  EXPECT_NE(scene.vehicle->engineRunning(), engineBefore);
}

TEST_F(BoardingTest, ControlsReturnThreeSecondsAfterTheLastFrameAtTheDoor) {
  loadWithPassengerAt(3);  // a second's walk to the handle
  passenger->SitInCar(scene.bus.get());
  frames(1);
  passenger->onTriggerStay(*handleZone);
  until(Status::OpenDoor);
  seconds(2.9, kFrame);
  EXPECT_FALSE(controlsShown());
  seconds(0.15, kFrame);
  EXPECT_TRUE(controlsShown());
}

TEST_F(BoardingTest, SeatedPassengerStaysUntilOrderedOut) {
  loadWithPassengerAt(0.3f);
  board();
  seconds(2, kFrame);
  passenger->gettingOnCar = true;
  seconds(5, kFrame);
  EXPECT_EQ(passenger->playerCarStatus, Status::Sit);
  EXPECT_EQ(passenger->object().parent(), seat.get());
}

TEST_F(BoardingTest, DropOffCompletesTheLevelOneSecondAfterTheDoorStep) {
  loadWithPassengerAt(0.3f);
  board();
  seconds(2, kFrame);
  passenger->ExitFromCar(destination.get());
  EXPECT_EQ(passenger->DestinationPosition.get(), destination.get());
  EXPECT_NEAR(until(Status::OutCar), 0, 2 * kFrame);  // the seated clip has long played out
  EXPECT_NEAR(until(Status::CloseDoor), 1.2, 2 * kFrame);
  EXPECT_NEAR(door->transform().localPosition().x, 90, 1e-3);
  // Leaves the bus once the closing clip is past half way: 0.6 s.
  EXPECT_NEAR(until(Status::Idle), 0.6, 2 * kFrame);
  EXPECT_EQ(passenger->object().parent(), nullptr);
  EXPECT_FALSE(passenger->gettingOnCar);
  EXPECT_LT(door->transform().localPosition().x, 90);
  EXPECT_FALSE(passenger->m_Animator->getBool("DriveCar"));
  // Standing by the door again, it does not climb back in.
  passenger->onTriggerStay(*handleZone);
  EXPECT_FALSE(passenger->gettingOnCar);
  const double doorStep = engine.time().time();
  while (!gc().islevelcompleted && engine.time().time() - doorStep < 3) engine.tick(kFrame);
  EXPECT_NEAR(engine.time().time() - doorStep, 1.0, kFrame / 2);
  EXPECT_TRUE(shown(gc().leveluppnl));
  EXPECT_FLOAT_EQ(passenger->m_Animator->getFloat("Forward"), 0.5f);
  EXPECT_TRUE(passenger->Nav_Agent->enabled());
}

TEST_F(BoardingTest, PassengerWithoutABusFallsBackToTheBusInPlay) {
  load();
  ASSERT_FALSE(passenger->Player);
  const bool engineBefore = scene.vehicle->engineRunning();
  passenger->startCoroutine(passenger->Pick_Drop_Completed(true));
  seconds(1.05, kFrame);
  EXPECT_TRUE(engine.log().contains("has no Player; using the bus in play"));
  EXPECT_NE(scene.vehicle->engineRunning(), engineBefore);
  EXPECT_TRUE(gc().islevelcompleted);
}

TEST_F(BoardingTest, PassengerHidesAtItsDestination) {
  load();
  auto& zone = sb::build::object(engine, "DestinationZone").tag("destination").add<sb::BoxCollider>();
  passenger->onTriggerEnter(zone);
  EXPECT_FALSE(passenger->object().activeSelf());
}

}  // namespace
}  // namespace driving_test
