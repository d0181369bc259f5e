// VehicleController on Bullet's raycast vehicle: suspension and tyres from Bullet, engine, gearbox, brakes,
// steering and fuel here.
#include "platform/vehicle/vehicle_controller.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/core/object.h"
#include "platform/physics/bullet_world.h"

namespace sb {

namespace detail {

/// Wheel rays that see solid colliders only, never the vehicle itself or layers its body ignores.
class WheelRaycaster : public btVehicleRaycaster {
 public:
  WheelRaycaster(BulletWorld& world, const btRigidBody& chassis) : world_(world), chassis_(chassis) {}
  // Bullet calls this for each wheel. The returned object only has to be non-null to mean ground
  // contact, and null leaves the wheel hanging in the air.
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    struct Closest : btCollisionWorld::ClosestRayResultCallback {
      Closest(const btVector3& f, const btVector3& t, BulletWorld& w, const btRigidBody& c)
          : ClosestRayResultCallback(f, t), world(w), chassis(c) {}
      // Replaces Bullet's own group and mask test, so these lines alone decide what a wheel can
      // stand on. An object without a PhysicsEntry is passed through, because its layer cannot be
      // compared with the chassis's.
      bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == &chassis || !o->hasContactResponse()) return false;
        const PhysicsEntry* e = BulletWorld::entryOf(o);
        const PhysicsEntry* self = BulletWorld::entryOf(&chassis);
        return e && self && !world.ignores(e->layer, self->layer);
      }
      BulletWorld& world;
      const btRigidBody& chassis;
    } cb(from, to, world_, chassis_);
    // The sub-simplex caster loses precision against very large boxes (a ground slab); GJK does not.
    cb.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    world_.rayTest(from, to, cb);
    if (!cb.hasHit()) return nullptr;
    result.m_hitPointInWorld = cb.m_hitPointWorld;
    result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
    result.m_distFraction = cb.m_closestHitFraction;
    return const_cast<btCollisionObject*>(cb.m_collisionObject);
  }

 private:
  BulletWorld& world_;
  const btRigidBody& chassis_;
};

// The Bullet side of one controller. btRaycastVehicle keeps plain pointers to the chassis and the
// raycaster, so both must outlive it; hence the member order here and the reset order in drop().
struct VehiclePhysics {
  BulletWorld* world = nullptr;
  btRigidBody* chassis = nullptr;
  std::unique_ptr<WheelRaycaster> raycaster;
  std::unique_ptr<btRaycastVehicle> vehicle;
  Ref<Rigidbody> body;
  // Centre of mass the wheels were hung with; fixedUpdate rebuilds the vehicle when the body's
  // value moves away from it.
  Vector3 comOffset;

  // Detaches before destroying, since the world would otherwise go on stepping a dead action. A
  // second call finds no vehicle and does nothing harmful.
  void drop() {
    if (vehicle && world) world->detachAction(*vehicle);
    vehicle.reset();
    raycaster.reset();
    chassis = nullptr;
  }
  ~VehiclePhysics() { drop(); }
};

}  // namespace detail

namespace {
constexpr float kMsToKmh = 3.6f;
// About 9.55: one radian per second is 9.55 turns a minute.
constexpr float kRadPerSecToRpm = 60.f / (2 * kPi);
}  // namespace

// Only flags the change: Bullet gets its radius in addWheel, so the next fixedUpdate rebuilds the
// vehicle. The floor also keeps driveForce from dividing by zero.
void VehicleWheel::setRadius(float metres) {
  radius_ = metres < 0.05f ? 0.05f : metres;
  radiusChanged_ = true;
}

// Defined here, with the destructor, because the header only forward-declares VehiclePhysics and
// unique_ptr needs the full type to delete it.
VehicleController::VehicleController() : physics_(std::make_unique<detail::VehiclePhysics>()) {}
VehicleController::~VehicleController() = default;

void VehicleController::awake() {
  if (!getComponent<Rigidbody>())
    log().warning(fmt::format("VehicleController on '{}' has no Rigidbody on its object; it cannot drive",
                              object().path()));
}

void VehicleController::onDisable() {
  // The suspension keeps holding the bus up while the controller is off; only the drive stops.
  if (physics_->vehicle)
    for (int i = 0; i < physics_->vehicle->getNumWheels(); ++i) {
      // Bullet keeps each wheel's last force and brake between steps, so they must be zeroed or
      // the last push would continue.
      physics_->vehicle->applyEngineForce(0, i);
      physics_->vehicle->setBrake(0, i);
    }
}

void VehicleController::onDestroy() { physics_->drop(); }

// Does not look at the fuel: with an empty tank the engine starts, and useFuel stops it again in
// the next fixed step.
void VehicleController::startEngine() {
  if (engineRunning_) return;
  engineRunning_ = true;
  rpm_ = tuning.idleRpm;
  if (Object* s = engineSound.get()) s->setActive(true);
}

// The throttle is cleared before the early return, so a pedal value left in `input` is dropped
// even when the engine is already off.
void VehicleController::stopEngine() {
  input.throttle = 0;
  if (!engineRunning_) return;
  engineRunning_ = false;
  rpm_ = 0;
  if (Object* s = engineSound.get()) s->setActive(false);
}

int VehicleController::gear() const {
  if (!engineRunning_) return 0;
  // gearIndex_ counts from 0, so index 0 reads as gear 1. It keeps its value in reverse, where the
  // flag alone decides.
  return reverse_ ? -1 : gearIndex_ + 1;
}

// Returns the stored count rather than asking Bullet, whose contact flags are cleared once
// lateUpdate poses the wheels.
int VehicleController::wheelsOnGround() const { return grounded_; }

void VehicleController::countGrounded() {
  grounded_ = 0;
  if (btRaycastVehicle* v = physics_->vehicle.get())
    for (int i = 0; i < v->getNumWheels(); ++i)
      if (v->getWheelInfo(i).m_raycastInfo.m_isInContact) ++grounded_;
}

// Returns the total force in newtons for all driven wheels together, negative in reverse. It also
// moves the gearbox and sets rpm_, so it must run every step, even with the throttle at 0.
float VehicleController::driveForce(float throttle, float dt) {
  const auto& ratios = tuning.gearRatios;
  const float r = wheels.empty() ? 0.5f : wheels.front().radius();
  // Wheel speed is derived from road speed, so wheel spin is not seen. At 36 km/h and radius 0.5
  // m: 10 m/s, 20 rad/s, about 191 rpm.
  const float wheelRpm = std::fabs(speedKmh_ / kMsToKmh) / r * kRadPerSecToRpm;
  if (ratios.empty()) {
    rpm_ = engineRunning_ ? tuning.idleRpm : 0;
    return 0;
  }
  // The ratio list is public and may have shrunk since the last step.
  gearIndex_ = std::clamp(gearIndex_, 0, static_cast<int>(ratios.size()) - 1);
  // The automatic box: the gear follows the speed, and drive pauses while it changes.
  if (shiftTimer_ > 0) shiftTimer_ -= dt;
  // Moves one gear at a time. With the default figures, first gear (3.5 × 5.3) reaches 2000 rpm
  // near 20 km/h; second then turns at about 1143 rpm, above the 950 shift-down point, so the box
  // does not hunt. New ratios need to keep that gap.
  if (!reverse_ && shiftTimer_ <= 0) {
    const float rpmHere = wheelRpm * ratios[static_cast<std::size_t>(gearIndex_)] * tuning.finalDrive;
    if (rpmHere > tuning.shiftUpRpm && gearIndex_ + 1 < static_cast<int>(ratios.size())) {
      ++gearIndex_;
      shiftTimer_ = tuning.shiftTime;
    } else if (rpmHere < tuning.shiftDownRpm && gearIndex_ > 0) {
      --gearIndex_;
      shiftTimer_ = tuning.shiftTime;
    }
  }
  const float ratio = reverse_ ? tuning.reverseRatio : ratios[static_cast<std::size_t>(gearIndex_)];
  const float coupled = wheelRpm * ratio * tuning.finalDrive;
  // Below idle the torque converter slips: the engine holds at least idle and pulls from there.
  const float target = engineRunning_ ? std::max(tuning.idleRpm, coupled) : 0;
  rpm_ = target;
  // These exits come after rpm_ is set, so the engine speed and the fuel use stay current while no
  // drive is given.
  if (!engineRunning_ || fuel <= 0 || shiftTimer_ > 0 || throttle <= 0) return 0;
  if (maxSpeed <= 0) {
    if (!warnedNoSpeed_) {
      log().warning(fmt::format("VehicleController on '{}': maximum speed {} km/h, so the engine gives no drive",
                                object().path(), maxSpeed));
      // Keeps the warning to one line instead of one for every step with the throttle pressed.
      warnedNoSpeed_ = true;
    }
    return 0;
  }
  // The speed limit applies in both directions, but with the default figures the governor stops
  // reverse first: 2400 rpm is reached at about 27 km/h.
  if (std::fabs(speedKmh_) >= maxSpeed || rpm_ >= tuning.maxRpm) return 0;
  // Share of peak torque, from two straight lines meeting at the peak. With the defaults, 975 rpm
  // lies halfway up the first line and gives 0.85.
  float share;
  if (rpm_ <= tuning.peakTorqueRpm)
    share = lerp(tuning.torqueAtIdle, 1.f, inverseLerp(tuning.idleRpm, tuning.peakTorqueRpm, rpm_));
  else
    share = lerp(1.f, tuning.torqueAtMaxRpm, inverseLerp(tuning.peakTorqueRpm, tuning.maxRpm, rpm_));
  const float torque = tuning.maxEngineTorque * share * throttle;
  // Torque at the wheel divided by its radius. At peak torque in first gear: 800 × 3.5 × 5.3 ×
  // 0.85 / 0.5, about 25,200 N.
  const float force = torque * ratio * tuning.finalDrive * tuning.drivelineEfficiency / r;
  return reverse_ ? -force : force;
}

void VehicleController::useFuel(float throttle, float dt) {
  // Must come before the clamp, whose upper bound may not lie below its lower one.
  fuelCapacity = std::max(0.f, fuelCapacity);
  fuel = std::clamp(fuel, 0.f, fuelCapacity);
  if (!engineRunning_) return;
  // Load is throttle times the share of maximum rpm. Full throttle at 1200 of 2400 rpm gives 0.5,
  // so 2 + 68 × 0.5 = 36 litres per hour, or 0.01 litres a second.
  const float load = throttle * (tuning.maxRpm > 0 ? clamp01(rpm_ / tuning.maxRpm) : 0);
  const float litresPerHour = tuning.idleFuelUse + (tuning.fullLoadFuelUse - tuning.idleFuelUse) * load;
  fuel = std::max(0.f, fuel - litresPerHour / 3600.f * dt);
  if (fuel <= 0) {
    log().info(fmt::format("VehicleController on '{}': out of fuel, engine stopped", object().path()));
    stopEngine();
  }
}

// Moves the steering towards `target` (degrees, positive right) at a limited rate, then gives each
// wheel its own angle.
void VehicleController::steer(float target, float dt) {
  steering_ = moveTowards(steering_, target, tuning.steerSpeed * dt);
  btRaycastVehicle& v = *physics_->vehicle;
  // Ackermann: both front wheels turn about one point on the rear axle line.
  float front = -kInfinity, rear = kInfinity, track = 0;
  // Finds the foremost steered and the rearmost unsteered wheel. If either kind is missing, an
  // infinity remains, the wheelbase becomes 0, and the steered wheels all take the plain angle
  // below.
  for (const VehicleWheel& w : wheels) {
    if (w.steered) front = std::max(front, w.position.z), track = std::max(track, 2 * std::fabs(w.position.x));
    else rear = std::min(rear, w.position.z);
  }
  const float wheelbase = front > rear ? front - rear : 0;
  const float tanCentre = std::tan(std::fabs(steering_) * kDeg2Rad);
  for (std::size_t i = 0; i < wheels.size(); ++i) {
    float angle = 0;
    // Near straight ahead the turning radius grows without bound, so tiny angles also skip this
    // branch.
    if (wheels[i].steered && tanCentre > 1e-4f && wheelbase > 0) {
      const float radius = wheelbase / tanCentre;  // of the rear axle centre
      const bool inner = (wheels[i].position.x > 0) == (steering_ > 0);
      // With a wheelbase of 6 m, a track of 2 m and 31 degrees, the radius is about 10 m: the
      // inner wheel gets about 33.7 degrees and the outer 28.6. The 0.1 floor keeps the divisor
      // positive when the turn centre falls within the track.
      angle = std::atan(wheelbase / std::max(0.1f, radius + (inner ? -track / 2 : track / 2)));
      angle = steering_ > 0 ? angle : -angle;
    } else if (wheels[i].steered) {
      angle = steering_ * kDeg2Rad;
    }
    v.setSteeringValue(angle, static_cast<int>(i));
  }
}

// Rebuilds the Bullet vehicle if needed, then sets direction, drive, brakes, steering and drag.
// The order matters: driveForce needs the new speed and direction, and useFuel needs the rpm that
// driveForce leaves.
void VehicleController::fixedUpdate() {
  auto* rb = getComponent<Rigidbody>();
  detail::VehiclePhysics& p = *physics_;
  btRigidBody* chassis = rb ? detail::BulletWorld::bodyOf(*rb) : nullptr;
  if (!chassis) {
    // The old vehicle points at a body that is no longer there, so it must go before the world
    // steps it.
    p.drop();
    return;
  }
  auto& world = engine().service<PhysicsWorld>().bullet();
  // Also true on the first step, when no chassis is stored yet.
  bool rebuild = chassis != p.chassis;
  for (const VehicleWheel& w : wheels) rebuild = rebuild || w.radiusChanged_;
  if (p.vehicle && static_cast<int>(wheels.size()) != p.vehicle->getNumWheels()) rebuild = true;
  const Vector3 com = scale(rb->centerOfMass(), transform().lossyScale());
  if (p.vehicle && com != p.comOffset) rebuild = true;
  if (rebuild) {
    // Has to run before p.world is overwritten, because it detaches from the world the old vehicle
    // was attached to.
    p.drop();
    p.world = &world;
    p.chassis = chassis;
    p.body = rb;
    p.comOffset = com;
    p.raycaster = std::make_unique<detail::WheelRaycaster>(world, *chassis);
    btRaycastVehicle::btVehicleTuning t;
    // Suspension and tyre values are copied into Bullet here, as are the wheel positions, so later
    // edits to them wait for the next rebuild.
    t.m_suspensionStiffness = tuning.suspensionStiffness;
    t.m_suspensionCompression = tuning.suspensionCompression;
    t.m_suspensionDamping = tuning.suspensionRelaxation;
    t.m_maxSuspensionTravelCm = tuning.maxSuspensionTravel * 100;
    t.m_frictionSlip = tuning.tyreFriction;
    t.m_maxSuspensionForce = 1e7f;
    p.vehicle = std::make_unique<btRaycastVehicle>(t, chassis, p.raycaster.get());
    // Right, up and forward are the x, y and z axes.
    p.vehicle->setCoordinateSystem(0, 1, 2);
    for (VehicleWheel& w : wheels) {
      w.radiusChanged_ = false;
      // Wheels are added in list order, so a wheel's index here is also its Bullet index; steer
      // and lateUpdate rely on that. Positions shift by `com` because Bullet places a body's
      // origin at its centre of mass.
      btWheelInfo& info = p.vehicle->addWheel(detail::toBt(w.position - com), btVector3(0, -1, 0),
                                              btVector3(-1, 0, 0), tuning.suspensionRestLength, w.radius(), t,
                                              w.steered);
      info.m_rollInfluence = tuning.rollInfluence;
    }
    world.attachAction(*p.vehicle, *rb);
  }
  btRaycastVehicle& v = *p.vehicle;
  const float dt = time().fixedDeltaTime();
  // The wheels push through impulses, which do not wake a sleeping body.
  chassis->activate(true);

  // With driver input off, all pedals read as released and `input` itself is left alone, so the
  // bus coasts against the engine brake.
  const VehicleInput in = driverInput_ ? input : VehicleInput{};
  float throttle = clamp01(in.throttle), brake = clamp01(in.brake);
  const float steerInput = clamp(in.steer, -1.f, 1.f), handbrake = clamp01(in.handbrake);
  speedKmh_ = dot(rb->velocity(), transform().forward()) * kMsToKmh;

  // At a standstill the brake pedal selects reverse and the throttle selects drive; in reverse they swap.
  constexpr float kStandstill = 1.5f;  // km/h
  // Holding the brake down to a stop keeps the bus stopped: reverse needs a fresh press at rest.
  if (std::fabs(speedKmh_) < kStandstill) {
    if (brake <= 0) pedalFreeAtRest_ = true;
    if (brake > 0 && throttle <= 0 && !reverse_ && pedalFreeAtRest_) reverse_ = true;
    // Leaving reverse starts again in first gear, not in the one held before.
    if (throttle > 0 && reverse_) reverse_ = false, gearIndex_ = 0;
  } else {
    pedalFreeAtRest_ = false;
  }
  // From here on `throttle` means drive in the chosen direction and `brake` means slowing down,
  // whichever pedal was pressed.
  if (reverse_) std::swap(throttle, brake);
  if (!engineRunning_) throttle = 0;

  const float force = driveForce(throttle, dt);
  int driven = 0;
  for (const VehicleWheel& w : wheels) driven += w.driven ? 1 : 0;
  for (std::size_t i = 0; i < wheels.size(); ++i) {
    const int k = static_cast<int>(i);
    const VehicleWheel& w = wheels[i];
    v.applyEngineForce(w.driven && driven ? force / static_cast<float>(driven) : 0, k);
    float brakeForce = brake * tuning.maxBrakeForce;
    // The strongest brake wins; they do not add up. Unsteered wheels count as the rear ones for
    // the handbrake.
    if (!w.steered) brakeForce = std::max(brakeForce, handbrake * tuning.handbrakeForce);
    if (w.driven && engineRunning_ && throttle <= 0) brakeForce = std::max(brakeForce, tuning.engineBrakeForce);
    // Bullet takes the brake as the largest impulse a wheel may resist in one step.
    v.setBrake(brakeForce * dt, k);
  }
  steer(steerInput * steerAngle, dt);

  // Air and rolling resistance, which the raycast vehicle does not model.
  const Vector3 vel = rb->velocity();
  const float sp = vel.magnitude();
  if (sp > 0.05f) {
    // Grows with the square of the speed: with dragArea 6, 20 m/s gives 0.5 × 1.2 × 6 × 400 = 1440
    // N.
    const float drag = 0.5f * 1.2f * tuning.dragArea * sp * sp;
    countGrounded();
    const float rolling = grounded_ > 0 ? tuning.rollingResistance * rb->mass() * 9.81f : 0;
    // Dividing by the speed turns `vel` into a direction, so the force opposes the motion at
    // exactly the summed size. The threshold above keeps that division away from zero.
    rb->addForce(vel * (-(drag + rolling) / sp));
  }
  useFuel(throttle, dt);
}

void VehicleController::lateUpdate() {
  btRaycastVehicle* v = physics_->vehicle.get();
  if (!v) return;
  // Posing the wheels clears Bullet's contact flags: read them first.
  countGrounded();
  // Both limits are needed, since the list may have changed after the last fixedUpdate built the
  // Bullet wheels.
  for (std::size_t i = 0; i < wheels.size() && static_cast<int>(i) < v->getNumWheels(); ++i) {
    Object* visual = wheels[i].visual.get();
    if (!visual) continue;
    // False takes the body's pose from the physics step, not the interpolated one.
    v->updateWheelTransform(static_cast<int>(i), false);
    const btTransform& t = v->getWheelInfo(static_cast<int>(i)).m_worldTransform;
    visual->transform().setPosition(detail::fromBt(t.getOrigin()));
    visual->transform().setRotation(detail::fromBt(t.getRotation()));
  }
}

}  // namespace sb
