// A pedestrian passenger: waves at the player's vehicle, walks to a ride or a destination, sits in a vehicle.
#pragma once

#include "platform/core/component.h"
#include "platform/core/coroutine.h"
#include "platform/core/handle.h"
#include "platform/core/object.h"

namespace sb {
class Animator;
class Rigidbody;
class CapsuleCollider;
class SkinnedMeshRenderer;
class SphereCollider;
}  // namespace sb

class SphereSensor;

class Passenger : public sb::Component {
  SB_COMPONENT(Passenger)
  SB_OPERATIONS(Passenger)
 public:
  enum class Gender { Male = 0, Female = 1 };

  /// Radius of the proximity sensor, units.
  float detectionRange = 10;
  /// Walking speed, units per second.
  float movementSpeed = 1.5f;
  sb::Ref<sb::Object> destination;
  Gender gender = Gender::Male;
  bool moveTowards = false;
  bool isSitting = false;
  sb::Ref<sb::Animator> anim;
  sb::Ref<sb::Rigidbody> rb;
  sb::Ref<sb::CapsuleCollider> colPassenger;
  sb::Ref<sb::SkinnedMeshRenderer> gfx;
  sb::Ref<sb::SphereCollider> detector;
  sb::Ref<SphereSensor> sphereSensor;

  static void declareOperations(sb::OperationBuilder<Passenger>& ops);

  void start() override;
  void onTriggerEnter(sb::Collider& other) override;
  void update() override;
  void onDisable() override;

  void WalkTowardsRide(sb::Object* dest);
  void WalkTowardsDestination(sb::Object* dest);
  void SensorDetection();
  void SetPhyx(bool state);
  void HideSkinMesh();

 private:
  void stopWalking();
  void setAnimBool(const char* name, bool value);
  sb::Co showBodyLater();
};
