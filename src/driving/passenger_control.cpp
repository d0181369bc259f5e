// The boarding passenger's state machine, its door and handle triggers, and the sequences that end a boarding.
#include "driving/passenger_control.h"

#include <string>

#include "driving/game_controller.h"
#include "driving/player_misc_controller.h"
#include "driving/vehicle_link.h"
#include "platform/anim/animator.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shape_colliders.h"

namespace {
/// Units per second the passenger moves towards the door handle.
constexpr float kHandleSpeed = 3;
/// Degrees per second the passenger turns towards the door handle.
constexpr float kHandleTurn = 250;
/// Units per second the door slides open while the passenger boards.
constexpr float kDoorOpenBoarding = 300;
/// Units per second the door slides open or shut while the passenger alights.
constexpr float kDoorSlide = 250;
/// Door's local position when open (in its parent's units).
constexpr sb::Vector3 kDoorOpen{90, 0, 0};
/// Seconds until the driving controls come back after the passenger last stood at the door.
constexpr float kControlsBack = 3;
/// Seconds from the last boarding step to the end of a boarding or drop-off, and to walking off.
constexpr float kSettleDelay = 1;
/// Walk value of the "Forward" parameter.
constexpr float kWalk = 0.5f;
}  // namespace

void PassengerControl::declareOperations(sb::OperationBuilder<PassengerControl>& ops) {
  ops.add("SitInCar", &PassengerControl::SitInCar)
      .add("ExitFromCar", &PassengerControl::ExitFromCar)
      .add("sitting", &PassengerControl::sitting)
      .add("animateroff", &PassengerControl::animateroff);
}

sb::Object* PassengerControl::currentBus() const {
  return GameController::ins ? GameController::ins->currentBus() : nullptr;
}

void PassengerControl::start() {
  m_Animator = getComponent<sb::Animator>();
  Nav_Agent = getComponent<sb::NavAgent>();
  RB = getComponent<sb::Rigidbody>();
  if (sb::Object* bus = currentBus())
    if (auto* fittings = bus->getComponent<PlayerMiscController>()) DoorPosition = fittings->handleTrigger;
  setFloat("Forward", 0);
}

void PassengerControl::SitInCar(sb::Object* bus) {
  if (!Player) Player = bus;
  auto* fittings = bus ? bus->getComponent<PlayerMiscController>() : nullptr;
  if (!fittings) {
    log().error("PassengerControl: " + object().name() + " was given no bus with boarding fittings");
    return;
  }
  sitindex = fittings->sitindex;
  handleTrigger = fittings->handleTrigger;
  DoorPosition = fittings->handleTrigger;
  door = fittings->Door;
  if (sitindex >= 0 && sitindex < static_cast<int>(fittings->SitPoint.size()))
    sitPoint = fittings->SitPoint[static_cast<std::size_t>(sitindex)];
  else
    log().error("PassengerControl: the bus has no seat " + std::to_string(sitindex));
  log().info("sit point assigned");
  StartMoving = true;
}

void PassengerControl::ExitFromCar(sb::Object* destination) {
  DestinationPosition = destination;
  gettingOnCar = true;
  ExitCar = true;
}

void PassengerControl::sitting() {
  if (GameController::ins && GameController::ins->controlsCanvas) GameController::ins->controlsCanvas->setActive(true);
}

void PassengerControl::animateroff() {
  sb::Object* bus = currentBus();
  auto* fittings = bus ? bus->getComponent<PlayerMiscController>() : nullptr;
  if (fittings && fittings->Door)
    if (auto* animator = fittings->Door->getComponent<sb::Animator>()) animator->setEnabled(false);
}

void PassengerControl::update() {
  if (gettingOnCar) step();
  if (StartMoving && DoorPosition) {
    setFloat("Forward", kWalk);
    if (sitPoint) transform().lookAt(sitPoint->transform());
    if (Nav_Agent) Nav_Agent->setDestination(DoorPosition->transform().position());
    StartMoving = false;
  }
}

void PassengerControl::onTriggerStay(sb::Collider& other) {
  sb::Object& zone = other.object();
  // A passenger boards once: set down beside the door after the ride, it must not climb back in.
  if (zone.compareTag("HandleTrigger") && !ispicked) {
    log().info("this is getting in car");
    StartMoving = false;
    setFloat("Forward", 0);
    gettingOnCar = true;
    sb::Object* bus = currentBus();
    auto* fittings = bus ? bus->getComponent<PlayerMiscController>() : nullptr;
    if (fittings && fittings->enim_door) fittings->enim_door->play("1");
  } else if (zone.compareTag("PlayerPos")) {
    zone.setActive(false);
    setPhysics(false);
    StartMoving = false;
    setFloat("Forward", 0);
    gettingOnCar = false;
  }
}

void PassengerControl::onTriggerEnter(sb::Collider& other) {
  if (other.object().compareTag("destination")) object().setActive(false);
}

void PassengerControl::step() {
  const float progress = clipProgress();
  const float dt = time().deltaTime();
  switch (playerCarStatus) {
    case CarStatus::Idle:
      idleStep();
      break;
    case CarStatus::OpenDoor:
      if (progress >= 1) enter(CarStatus::inCar);
      else if (progress > 0.6f) slideDoor(kDoorOpen.x, kDoorOpenBoarding * dt);
      break;
    case CarStatus::inCar:
      ispicked = true;
      transform().setLocalPosition(sb::Vector3::zero());
      transform().setLocalRotation(sb::Quaternion::identity());
      if (progress >= 1) enter(CarStatus::RollDoor);
      break;
    case CarStatus::RollDoor:
      if (progress >= 1) {
        enter(CarStatus::Sit);
        // Started once, as the door has rolled: one per frame would toggle the engine once per frame.
        startCoroutine(Pick_Drop_Completed(false));
      }
      break;
    case CarStatus::Sit:
      if (progress >= 1 && ExitCar) {
        enter(CarStatus::OutCar);
        transform().setLocalPosition(sb::Vector3::zero());
        ExitCar = false;
      }
      break;
    case CarStatus::OutCar:
      if (progress >= 1) enter(CarStatus::CloseDoor);
      else if (progress > 0.3f) moveToHandle();
      else if (progress > 0.1f) slideDoor(kDoorOpen.x, kDoorSlide * dt);
      break;
    case CarStatus::CloseDoor:
      if (progress > 0.5f) {
        gettingOnCar = false;
        object().setParent(nullptr, true);
        transform().setEulerAngles({0, transform().eulerAngles().y, 0});
        playerCarStatus = CarStatus::Idle;
        setPhysics(true);
        startCoroutine(Pick_Drop_Completed(true));
        startCoroutine(GoToStopPoint());
      } else if (progress > 0.2f) {
        slideDoor(0, kDoorSlide * dt);
        setBool("DriveCar", false);
      }
      break;
  }
}

void PassengerControl::idleStep() {
  setPhysics(false);
  if (sitPoint) object().setParent(sitPoint.get(), true);
  const bool atHandle = moveToHandle();
  vehicle_link::SetDriverInput(currentBus(), true);
  if (GameController::ins && GameController::ins->controlsCanvas) GameController::ins->controlsCanvas->setActive(false);
  // Only the last call counts, so the controls come back 3 s after the passenger last stood at the door.
  cancelInvoke("sitting");
  invoke("sitting", kControlsBack);
  if (sb::Object* parent = object().parent())
    if (auto* body = parent->getComponentInParent<sb::Rigidbody>()) body->setConstraints(sb::RigidbodyConstraints::None);
  if (!atHandle) return;
  if (m_Animator) {
    m_Animator->play(m_Animator->getCurrentAnimatorStateInfo(0).name, 0, 0);
    m_Animator->setFloat("CarStatus", static_cast<float>(CarStatus::OpenDoor));
    m_Animator->setBool("DriveCar", true);
    m_Animator->play("Drive Car", 0, 0);
  }
  playerCarStatus = CarStatus::OpenDoor;
}

bool PassengerControl::moveToHandle() {
  if (!handleTrigger) return false;
  const sb::Transform& handle = handleTrigger->transform();
  const float dt = time().deltaTime();
  transform().setPosition(sb::moveTowards(transform().position(), handle.position(), kHandleSpeed * dt));
  transform().setRotation(sb::rotateTowards(transform().rotation(), handle.rotation(), kHandleTurn * dt));
  return sb::approximately(transform().position(), handle.position()) &&
         sb::approximately(transform().rotation(), handle.rotation());
}

void PassengerControl::enter(CarStatus next) {
  if (m_Animator) {
    m_Animator->setFloat("CarStatus", static_cast<float>(next));
    m_Animator->play(m_Animator->getCurrentAnimatorStateInfo(0).name, 0, 0);
  }
  playerCarStatus = next;
}

float PassengerControl::clipProgress() const {
  return m_Animator ? m_Animator->getCurrentAnimatorStateInfo(0).normalizedTime : 1.f;
}

void PassengerControl::setFloat(const char* name, float value) {
  if (m_Animator) m_Animator->setFloat(name, value);
}

void PassengerControl::setBool(const char* name, bool value) {
  if (m_Animator) m_Animator->setBool(name, value);
}

void PassengerControl::setPhysics(bool on) {
  if (RB) {
    RB->setUseGravity(on);
    RB->setIsKinematic(true);
  }
  if (auto* capsule = getComponent<sb::CapsuleCollider>()) capsule->setEnabled(on);
  if (!on && Nav_Agent) Nav_Agent->setEnabled(false);
}

void PassengerControl::slideDoor(float x, float step) {
  if (!door) return;
  door->transform().setLocalPosition(sb::moveTowards(door->transform().localPosition(), {x, 0, 0}, step));
}

sb::Co PassengerControl::Pick_Drop_Completed(bool dropped) {
  co_await sb::WaitForSeconds(kSettleDelay);
  sb::Object* bus = Player.get();
  if (!bus) {
    // The completion acts on the boarded bus; without one, the bus in play stands in.
    log().error("PassengerControl: " + object().name() + " has no Player; using the bus in play");
    bus = currentBus();
  }
  vehicle_link::EngineToggle(bus);
  vehicle_link::SetDriverInput(bus, true);
  auto* fittings = bus ? bus->getComponent<PlayerMiscController>() : nullptr;
  if (fittings) fittings->pickDropInAction = false;
  if (dropped) {
    if (GameController::ins) {
      GameController::ins->levelcomplete();
      GameController::ins->islevelcompleted = true;
    }
  } else if (fittings) {
    fittings->tempPassenger = &object();
  }
  gettingOnCar = false;
}

sb::Co PassengerControl::GoToStopPoint() {
  co_await sb::WaitForSeconds(kSettleDelay);
  if (Nav_Agent) {
    Nav_Agent->setEnabled(true);
    if (DestinationPosition) Nav_Agent->setDestination(DestinationPosition->transform().position());
  }
  setFloat("Forward", kWalk);
}
