// The boarding passenger: walks to the bus door, climbs in, rides seated, climbs out and walks away.
#pragma once

#include "platform/core/component.h"
#include "platform/core/coroutine.h"
#include "platform/core/handle.h"
#include "platform/core/object.h"

namespace sb {
class Animator;
class Rigidbody;
class NavAgent;
}  // namespace sb

class PassengerControl : public sb::Component {
  SB_COMPONENT(PassengerControl)
  SB_OPERATIONS(PassengerControl)
 public:
  /// Boarding states, paced by the passenger's own clips; each moves on by one, CloseDoor back to Idle.
  enum class CarStatus { Idle = 0, OpenDoor = 1, inCar = 2, RollDoor = 3, Sit = 4, OutCar = 5, CloseDoor = 6 };

  CarStatus playerCarStatus = CarStatus::Idle;
  bool gettingOnCar = false;
  bool ispicked = false;
  bool ExitCar = false;
  bool StartMoving = false;
  sb::Ref<sb::Object> handleTrigger;
  sb::Ref<sb::Object> DoorPosition;
  sb::Ref<sb::Object> door;
  sb::Ref<sb::Object> sitPoint;
  int sitindex = 0;
  sb::Ref<sb::Object> DestinationPosition;
  sb::Ref<sb::Object> Player;
  sb::Ref<sb::Animator> m_Animator;
  sb::Ref<sb::Rigidbody> RB;
  sb::Ref<sb::NavAgent> Nav_Agent;

  static void declareOperations(sb::OperationBuilder<PassengerControl>& ops);

  void start() override;
  void onTriggerEnter(sb::Collider& other) override;
  void onTriggerStay(sb::Collider& other) override;
  void update() override;

  void SitInCar(sb::Object* bus);
  void ExitFromCar(sb::Object* destination);
  void sitting();
  void animateroff();
  sb::Co Pick_Drop_Completed(bool dropped);
  sb::Co GoToStopPoint();

 private:
  void step();
  void idleStep();
  /// Restarts the current clip and tells the animator which state comes next.
  void enter(CarStatus next);
  float clipProgress() const;
  void setFloat(const char* name, float value);
  void setBool(const char* name, bool value);
  void setPhysics(bool on);
  void slideDoor(float x, float unitsPerSecond);
  bool moveToHandle();
  sb::Object* currentBus() const;
};
