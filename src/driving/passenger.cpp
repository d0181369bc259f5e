// The pedestrian passenger's walking, waving, sitting and physics switch.
#include "driving/passenger.h"

#include <string_view>

#include "driving/sphere_sensor.h"
#include "platform/core/engine.h"
#include "platform/anim/animator.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shape_colliders.h"
#include "platform/render/renderer.h"

namespace {
/// Seconds before a seated pedestrian's body shows again.
constexpr float kShowSeatedAfter = 0.4f;
/// The stunt-mode vehicle component a pedestrian sits down in (looked up by name: it belongs to another mode).
constexpr std::string_view kSeatingVehicle = "PlayerController";

// Compares type names, so this file needs no include of the other mode's class. Components already
// marked destroyed don't count.
bool carriesSeatingVehicle(const sb::Object& object) {
  for (const auto& c : object.components())
    if (c && c->typeName() == kSeatingVehicle && !c->destroyed()) return true;
  return false;
}
}  // namespace

void Passenger::declareOperations(sb::OperationBuilder<Passenger>& ops) {
  ops.add("WalkTowardsRide", &Passenger::WalkTowardsRide)
      .add("WalkTowardsDestination", &Passenger::WalkTowardsDestination)
      .add("SensorDetection", &Passenger::SensorDetection)
      .add("SetPhyx", &Passenger::SetPhyx)
      .add("HideSkinMesh", &Passenger::HideSkinMesh);
}

// Looks up the parts on this object and below it; each may be absent, and the other methods test
// for null before using one.
void Passenger::start() {
  anim = object().getComponentInChildren<sb::Animator>(true);
  rb = object().getComponentInChildren<sb::Rigidbody>(true);
  // The capsule is looked for only on the object that holds the rigidbody, so without a rigidbody
  // there is no capsule either.
  if (rb) colPassenger = rb->object().getComponent<sb::CapsuleCollider>();
  gfx = object().getComponentInChildren<sb::SkinnedMeshRenderer>(true);
  detector = object().getComponentInChildren<sb::SphereCollider>(true);
  sphereSensor = object().getComponentInChildren<SphereSensor>(true);
  // The range is applied once, here; changing detectionRange later does not resize the sensor.
  if (detector) detector->setRadius(detectionRange);
}

void Passenger::update() {
  if (!moveTowards || !destination) return;
  // World position towards the world goal: a pedestrian set down under a route object walks there too.
  const sb::Vector3 goal = destination->transform().position();
  // The step is scaled by frame time and stops at the goal: at 1.5 units per second a frame of
  // 0.02 s moves 0.03 units.
  transform().setPosition(sb::moveTowards(transform().position(), goal, movementSpeed * time().deltaTime()));
  transform().lookAt(goal);
}

// Drops the walking order, so a pedestrian that is enabled again stands still until it gets a new
// one.
void Passenger::onDisable() {
  destination.reset();
  moveTowards = false;
  setAnimBool("walk", false);
}

void Passenger::WalkTowardsRide(sb::Object* dest) {
  destination = dest;
  moveTowards = true;
  setAnimBool("walk", true);
}

// Leaves the sitting pose first, then walks in the same way as towards a ride.
void Passenger::WalkTowardsDestination(sb::Object* dest) {
  setAnimBool("sit", false);
  WalkTowardsRide(dest);
}

void Passenger::SensorDetection() {
  if (anim) anim->setTrigger("wave");
}

void Passenger::onTriggerEnter(sb::Collider& other) {
  sb::Object& zone = other.object();
  // isSitting keeps a seated pedestrian from going through this again when it meets another
  // "Player" collider.
  if (zone.compareTag("Player") && !isSitting) {
    HideSkinMesh();
    stopWalking();
    destination.reset();
    // A vehicle without the seating component ends the sequence here: the pedestrian has stopped
    // and its body stays hidden, but it is not marked as sitting.
    if (!carriesSeatingVehicle(zone)) return;
    SetPhyx(false);
    setAnimBool("sit", true);
    isSitting = true;
    // The pose is relative to the current parent, which this method does not change; the
    // pedestrian lands exactly on that parent's origin.
    transform().setLocalPosition(sb::Vector3::zero());
    transform().setLocalRotation(sb::Quaternion::identity());
    transform().setLocalScale(sb::Vector3::one());
    // The body was hidden above, so the jump to the seat and the change of pose happen out of
    // sight.
    startCoroutine(showBodyLater());
  } else if (zone.compareTag("StopWalk")) {
    stopWalking();
  }
}

// The sensor is switched off for either value; only the rigidbody and the capsule follow state.
// Kinematic is the inverse of state, so false takes the body out of the simulation.
void Passenger::SetPhyx(bool state) {
  if (sphereSensor) sphereSensor->object().setActive(false);
  if (rb) rb->setIsKinematic(!state);
  if (colPassenger) colPassenger->setEnabled(state);
}

void Passenger::HideSkinMesh() {
  if (gfx) gfx->setEnabled(false);
}

void Passenger::stopWalking() {
  moveTowards = false;
  setAnimBool("walk", false);
}

void Passenger::setAnimBool(const char* name, bool value) {
  if (anim) anim->setBool(name, value);
}

// Undoes HideSkinMesh after the delay; the renderer is tested after the wait because it may have
// gone in the meantime.
sb::Co Passenger::showBodyLater() {
  co_await sb::WaitForSeconds(kShowSeatedAfter);
  if (gfx) gfx->setEnabled(true);
}
