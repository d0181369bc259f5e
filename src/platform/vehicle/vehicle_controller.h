// The vehicle controller: a raycast-suspension vehicle with an engine torque curve, automatic gearbox,
// brakes, Ackermann steering and fuel, driven through one VehicleInput record.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/vehicle/vehicle_input.h"

namespace sb {

class Rigidbody;

/// One wheel: where it hangs, what it does, and the visible model that follows it.
struct VehicleWheel {
  /// Top of the suspension in the vehicle object's space, metres.
  Vector3 position;
  bool steered = false;
  bool driven = false;
  /// The visible wheel; it is posed from the physics wheel every frame (may be empty).
  Ref<Object> visual;

  float radius() const { return radius_; }
  /// Metres; values under 0.05 are taken as 0.05. Takes effect at once.
  void setRadius(float metres);

 private:
  friend class VehicleController;
  float radius_ = 0.5f;
  bool radiusChanged_ = false;
};

/// Engine, gearbox, brakes and suspension. Forces are newtons, torques newton-metres.
struct VehicleTuning {
  float maxEngineTorque = 800;   ///< N·m at the peak of the curve
  float idleRpm = 650;           ///< rpm
  float peakTorqueRpm = 1300;    ///< rpm where the curve tops out
  float maxRpm = 2400;           ///< rpm; the governor cuts drive above it
  /// Torque as a share of the peak at idle and at maxRpm (linear between the three points).
  float torqueAtIdle = 0.7f, torqueAtMaxRpm = 0.7f;
  /// Forward ratios, first gear first.
  std::vector<float> gearRatios = {3.5f, 2.0f, 1.4f, 1.0f, 0.75f, 0.65f};
  float reverseRatio = 3.2f;
  float finalDrive = 5.3f;
  float drivelineEfficiency = 0.85f;  ///< share of engine torque that reaches the wheels
  float shiftUpRpm = 2000;            ///< rpm
  float shiftDownRpm = 950;           ///< rpm
  float shiftTime = 0.4f;             ///< seconds without drive while a gear changes
  float engineBrakeForce = 1200;      ///< N on the driven wheels with the throttle released
  float maxBrakeForce = 15000;        ///< N per wheel at full brake
  float handbrakeForce = 40000;       ///< N per rear wheel
  float steerSpeed = 90;              ///< degrees per second the front wheels turn at
  float suspensionRestLength = 0.4f;  ///< metres
  float suspensionStiffness = 30;     ///< 1/s² per kilogram carried (Bullet's convention)
  float suspensionCompression = 3.0f; ///< damping while compressing, 1/s per kilogram carried
  float suspensionRelaxation = 4.5f;  ///< damping while extending
  float maxSuspensionTravel = 0.25f;  ///< metres
  float tyreFriction = 1.1f;          ///< tyre-road friction coefficient
  float rollInfluence = 0.1f;         ///< 0 to 1: how much side forces roll the body
  float dragArea = 6;                 ///< m²: drag coefficient × frontal area
  float rollingResistance = 0.008f;   ///< share of the weight
  float idleFuelUse = 2;              ///< litres per hour with the engine idling
  float fullLoadFuelUse = 70;         ///< litres per hour at full throttle and maxRpm
};

namespace detail {
struct VehiclePhysics;
}

/// On the bus object, beside its Rigidbody and colliders. Write `input`; read speed and gear.
class VehicleController : public Component {
  SB_COMPONENT(VehicleController)
 public:
  VehicleController();
  ~VehicleController() override;

  VehicleInput input;
  VehicleTuning tuning;
  std::vector<VehicleWheel> wheels;

  float maxSpeed = 80;        ///< km/h; the engine gives no drive above it (0 or less: no drive at all)
  float fuelCapacity = 200;   ///< litres
  float fuel = 200;           ///< litres; clamped to 0..fuelCapacity each step
  float steerAngle = 31;      ///< degrees, the inner front wheel's full lock is a little more (Ackermann)
  Ref<Object> engineSound;    ///< shown while the engine runs
  /// Builds another of this vehicle for CreateVehicle (the scene that made it supplies it).
  Prefab prefab;

  bool driverInput() const { return driverInput_; }
  void setDriverInput(bool on) { driverInput_ = on; }
  bool engineRunning() const { return engineRunning_; }
  void startEngine();
  void stopEngine();
  /// km/h along the vehicle's forward axis (negative backwards).
  float speed() const { return speedKmh_; }
  /// 1 and up forward, -1 reverse, 0 with the engine off.
  int gear() const;
  float engineRpm() const { return rpm_; }
  /// Wheels on the ground in the last step.
  int wheelsOnGround() const;

  void awake() override;
  void fixedUpdate() override;
  void lateUpdate() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  float driveForce(float throttle, float dt);
  void useFuel(float throttle, float dt);
  void steer(float target, float dt);
  void countGrounded();

  std::unique_ptr<detail::VehiclePhysics> physics_;
  bool driverInput_ = true;
  bool engineRunning_ = false;
  bool reverse_ = false;
  bool pedalFreeAtRest_ = false;
  int gearIndex_ = 0;
  float shiftTimer_ = 0;
  float rpm_ = 0;
  float speedKmh_ = 0;
  float steering_ = 0;  // degrees, signed
  bool warnedNoSpeed_ = false;
  int grounded_ = 0;
};

}  // namespace sb
