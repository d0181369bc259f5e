// Stop walker, pedestrian passengers, their sensor and the pick-up, drop-off and drop-position components.
#include <gtest/gtest.h>

#include "driving/drop_passenger.h"
#include "driving/go_to_drop_pos.h"
#include "driving/level_handler.h"
#include "driving/passenger.h"
#include "driving/passenger_move.h"
#include "driving/pickup_passenger.h"
#include "driving/sphere_sensor.h"
#include "driving_scene.h"
#include "platform/anim/animator.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/renderer.h"
#include "scenes/driving_level.h"

namespace driving_test {
namespace {

/// The stunt-mode vehicle component a pedestrian sits down in; only its name matters here.
class PlayerController : public sb::Component {
  SB_COMPONENT(PlayerController)
};

// Wave can be reached from Idle and has no way out, so a test still sees it a frame after the
// trigger fired. No transition depends on walk or sit; the tests read those two back with getBool.
std::shared_ptr<const sb::AnimatorControllerDef> pedestrianController() {
  auto d = std::make_shared<sb::AnimatorControllerDef>();
  d->parameters = {{"walk", sb::AnimatorParameterType::Bool},
                   {"sit", sb::AnimatorParameterType::Bool},
                   {"wave", sb::AnimatorParameterType::Trigger}};
  sb::AnimatorLayerDef layer;
  layer.states = {{"Idle", 1, true, 1}, {"Wave", 1, false, 1}};
  layer.transitions = {{"Idle", "Wave", {{sb::AnimatorConditionMode::If, "wave", 0}}}};
  d->layers = {layer};
  return d;
}

// The three refs stay empty until the configure callback runs, so each test calls load() before
// touching them. Trigger handlers are called directly with a zone made on the spot, so nothing has
// to overlap in the physics world.
struct PedestriansTest : DrivingFixture {
  sb::Ref<Passenger_Move> walker;
  sb::Ref<Passenger> pedestrian;
  sb::Ref<sb::Object> route;

  PedestriansTest() {
    configure = [this](GameController&) {
      auto w = sb::build::object(engine, "StopWalker").at({0, 0, -10});
      auto& animator = w.add<sb::Animator>();
      animator.setController(game::walkerAnimator());
      walker = &w.add<Passenger_Move>();
      walker->speed = 2;
      walker->anim = &animator;

      auto r = sb::build::object(engine, "Route").at({100, 0, 0});
      r.add<LevelHandler>();
      route = &r.object();
      // The position is relative to the route, so the pedestrian stands at 100 + 5 = 105 on x in
      // the world, the start that the pick-up test reckons with.
      auto p = sb::build::object(engine, "Pedestrian", &r.object()).at({5, 0, 0});
      p.add<sb::Animator>().setController(pedestrianController());
      p.add<sb::Rigidbody>(sb::RigidbodyDef{.isKinematic = true, .useGravity = false});
      p.add<sb::CapsuleCollider>();
      p.child("Body").add<sb::SkinnedMeshRenderer>();
      auto sensor = p.child("Sensor");
      sensor.add<sb::SphereCollider>().setIsTrigger(true);
      sensor.add<SphereSensor>();
      // Its references to the animator, body, collider, renderer and sensor are not assigned here;
      // PedestrianFindsItsPartsAndWavesAtThePlayer checks that it finds them itself.
      pedestrian = &p.add<Passenger>();
      pedestrian->movementSpeed = 2;
    };
  }
  // Makes a new object on each call and returns its collider, because that is what the
  // onTriggerEnter handlers take.
  sb::Collider& zone(const std::string& tag) {
    auto o = sb::build::object(engine, tag + "Zone").tag(tag);
    return o.add<sb::BoxCollider>();
  }
  // Visibility means the renderer's enabled flag, not whether the object is active.
  bool bodyShown() const { return pedestrian->gfx->enabled(); }
};

TEST_F(PedestriansTest, WalkerStaysOrderedToWalkAtItsDestinationUntilItTouchesTheBus) {
  load();
  EXPECT_EQ(Passenger_Move::ins.get(), walker.get());
  EXPECT_FALSE(walker->walk);
  // From z = -10 to -8 is 2 units, one second at speed 2. Three seconds leave ample time, so the
  // walker has been standing at the door for a while when walk is still found set.
  walker->dest = &sb::build::object(engine, "Door").at({0, 0, -8}).object();
  walker->walk = true;
  seconds(3, kFrame);
  EXPECT_TRUE(sb::approximately(walker->transform().position(), {0, 0, -8}));
  EXPECT_TRUE(walker->anim->getBool("isWalk"));

  // Canvas off and veil on are the opposite of what the hand-over must leave behind, so the checks
  // at the end can't pass by default.
  scene.misc->controlCanvas->setActive(false);
  gc().fadescreen->setActive(true);  // as the stop shows it
  walker->onTriggerEnter(zone("Untagged"));
  EXPECT_TRUE(engine.log().has("======================NOT=================WORKING==================="));
  EXPECT_TRUE(walker->walk);
  walker->onTriggerEnter(zone("Player"));
  EXPECT_FALSE(walker->walk);
  // Switched off after the touch, so finding it on again at the end shows that the delayed step
  // restores it, not the touch itself.
  scene.vehicle->setDriverInput(false);
  // The two waits bracket the hand-over: nothing yet at 0.45 s, done by 0.55 s.
  seconds(0.45, kFrame);
  EXPECT_TRUE(walker->object().activeSelf());
  seconds(0.1, kFrame);
  EXPECT_FALSE(walker->object().activeSelf());
  EXPECT_TRUE(scene.misc->controlCanvas->activeSelf());
  EXPECT_FALSE(gc().fadescreen->activeSelf()) << "the stop's veil lifts with the hand-over";
  EXPECT_TRUE(scene.vehicle->driverInput());
}

TEST_F(PedestriansTest, PedestrianFindsItsPartsAndWavesAtThePlayer) {
  load();
  EXPECT_TRUE(pedestrian->anim && pedestrian->rb && pedestrian->colPassenger && pedestrian->gfx);
  ASSERT_TRUE(pedestrian->detector && pedestrian->sphereSensor);
  EXPECT_FLOAT_EQ(pedestrian->detector->radius(), 10);
  EXPECT_EQ(pedestrian->sphereSensor->passenger.get(), pedestrian.get());
  pedestrian->sphereSensor->onTriggerEnter(zone("Untagged"));
  // The sensor only sets a trigger; the animator needs a frame to act on it. Without this frame
  // the Idle check would pass even if the wrong zone had set it.
  frames(1);
  EXPECT_EQ(pedestrian->anim->getCurrentAnimatorStateInfo(0).name, "Idle");
  pedestrian->sphereSensor->onTriggerEnter(zone("Player"));
  frames(1);
  EXPECT_EQ(pedestrian->anim->getCurrentAnimatorStateInfo(0).name, "Wave");
}

TEST_F(PedestriansTest, PedestrianTouchedByAVehicleWithoutSeatsStopsAndStaysInvisible) {
  load();
  // The ride is 95 units away, so at speed 2 the pedestrian can't arrive within ten frames and is
  // still walking when touched.
  pedestrian->WalkTowardsRide(&sb::build::object(engine, "Ride").at({200, 0, 0}).object());
  frames(10);
  EXPECT_TRUE(pedestrian->moveTowards);
  pedestrian->onTriggerEnter(zone("Player"));
  EXPECT_FALSE(pedestrian->moveTowards);
  EXPECT_FALSE(pedestrian->destination);
  EXPECT_FALSE(pedestrian->anim->getBool("walk"));
  // A seated pedestrian is visible again within 0.45 s, so a full second rules out a body that
  // merely reappears late.
  seconds(1, kFrame);
  EXPECT_FALSE(bodyShown());
  EXPECT_FALSE(pedestrian->isSitting);
}

TEST_F(PedestriansTest, PedestrianSitsInAStuntVehicleAndIgnoresItAfterwards) {
  load();
  sb::Collider& seat = zone("Player");
  // This component is what separates the zone from the one in the previous test, so it must be
  // there before the touch.
  seat.object().addComponent<PlayerController>();
  pedestrian->onTriggerEnter(seat);
  EXPECT_TRUE(pedestrian->isSitting);
  EXPECT_TRUE(pedestrian->anim->getBool("sit"));
  EXPECT_TRUE(pedestrian->rb->isKinematic());
  EXPECT_FALSE(pedestrian->colPassenger->enabled());
  EXPECT_FALSE(pedestrian->sphereSensor->object().activeSelf());
  EXPECT_FALSE(bodyShown());
  seconds(0.45, kFrame);
  EXPECT_TRUE(bodyShown());
  // Seated, it takes no notice of the player any more.
  pedestrian->onTriggerEnter(seat);
  // The first touch hid the body at once. Had the second one been handled the same way, the body
  // would be hidden here.
  EXPECT_TRUE(bodyShown());
}

TEST_F(PedestriansTest, StopWalkHaltsButKeepsTheDestination) {
  load();
  auto& ride = sb::build::object(engine, "Ride").at({200, 0, 0}).object();
  pedestrian->WalkTowardsRide(&ride);
  // Unlike a touch by the player, which clears the destination as well, this zone just stops the
  // movement. Deactivating the pedestrian is what drops the destination here.
  pedestrian->onTriggerEnter(zone("StopWalk"));
  EXPECT_FALSE(pedestrian->moveTowards);
  EXPECT_EQ(pedestrian->destination.get(), &ride);
  pedestrian->object().setActive(false);
  EXPECT_FALSE(pedestrian->destination);
}

TEST_F(PedestriansTest, DropOffSetsThePedestrianDownAtTheDropPointAndSeesItOff) {
  load();
  auto& stop = sb::build::object(engine, "DropStop", route.get()).add<DropPassenger>();
  stop.passengerToDrop = pedestrian;
  stop.walkDestination = &sb::build::object(engine, "Home").at({130, 0, 30}).object();
  stop.seeOffDelay = 2;
  auto& dropPoint = sb::build::object(engine, "DropPoint").at({110, 0, 10}).rotated({0, 90, 0}).object();
  frames(1);
  // Inactive beforehand, so the drop-off has to bring it back. The body likewise starts out
  // kinematic and must end up non-kinematic.
  pedestrian->object().setActive(false);
  stop.DropPassengerDestination(&dropPoint);
  EXPECT_TRUE(pedestrian->object().activeSelf());
  EXPECT_EQ(pedestrian->object().parent(), route.get());
  EXPECT_TRUE(sb::approximately(pedestrian->transform().position(), {110, 0, 10}));
  EXPECT_FALSE(pedestrian->rb->isKinematic());
  EXPECT_TRUE(pedestrian->colPassenger->enabled());
  EXPECT_FALSE(pedestrian->sphereSensor->object().activeSelf());  // set down, it no longer waves
  // The waits add up to 2.1 s and bracket the 2 s see-off delay: still standing at 1.9 s, walking
  // afterwards.
  seconds(1.9, kFrame);
  EXPECT_FALSE(pedestrian->moveTowards);
  seconds(0.2, kFrame);
  EXPECT_TRUE(pedestrian->moveTowards);
  EXPECT_EQ(pedestrian->destination.get(), stop.walkDestination.get());
}

TEST_F(PedestriansTest, StopsWithoutAPassengerAreLoggedAndDoNothing) {
  load();
  auto& pick = sb::build::object(engine, "PickStop").add<PickupPassenger>();
  auto& drop = sb::build::object(engine, "DropStop").add<DropPassenger>();
  frames(1);
  pick.PickPassenger(&sb::build::object(engine, "Ride").object());
  drop.DropPassengerDestination(&sb::build::object(engine, "DropPoint").object());
  EXPECT_TRUE(engine.log().contains("PickupPassenger: the stop PickStop has no passenger"));
  EXPECT_TRUE(engine.log().contains("DropPassenger: the stop DropStop has no passenger"));
  // The scene's own pedestrian belongs to the route, not to these stops, and must not be picked as
  // a substitute.
  EXPECT_FALSE(pedestrian->moveTowards);
}

TEST_F(PedestriansTest, PickupStopSendsItsOwnPedestrianToTheRide) {
  load();
  // The stop sits on the route object, the pedestrian's parent, and gets no passenger from the
  // test, so it has to find its own.
  auto& pick = route->addComponent<PickupPassenger>();
  auto& ride = sb::build::object(engine, "Ride").at({100, 0, 20}).object();
  frames(1);
  pick.PickPassenger(&ride);
  EXPECT_EQ(pick.passengerToPick.get(), pedestrian.get());
  seconds(1, kFrame);
  EXPECT_TRUE(pedestrian->moveTowards);
  // 2 units per second towards the ride, wherever the route object that carries the pedestrian stands.
  const float start = sb::distance(sb::Vector3{105, 0, 0}, ride.transform().position());
  // The start distance is sqrt(5² + 20²), about 20.62, so about 18.62 should remain after one
  // second. The tolerance allows for a small error from stepping in frames.
  EXPECT_NEAR(sb::distance(pedestrian->transform().position(), ride.transform().position()), start - 2, 0.05f);
}

TEST_F(PedestriansTest, DropPositionObjectRidesOnTheLevelsDropMarker) {
  load();
  // Built inactive so that the component is already attached when the object is activated.
  auto& sign = sb::build::object(engine, "DropSign").active(false).add<GoToDropPos>();
  sign.object().setActive(true);
  frames(1);
  EXPECT_EQ(sign.object().parent(), gc().levelPositions()->gd_dropPosition.get());
}

}  // namespace
}  // namespace driving_test
