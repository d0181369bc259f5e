// Drives a vehicle from Input alone: the "Vertical" and "Horizontal" axes, the handbrake key and the
// ignition key, whoever pressed them (keyboard, pad, on-screen controls, a bot).
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/input.h"
#include "platform/vehicle/vehicle_controller.h"

namespace sb {

/// Fills the input record of the vehicle on its object (or `vehicle` when set) every frame, and works its
/// engine as a driver expects: the ignition key switches it on and off, and a fresh press of the throttle
/// or the brake starts a stopped engine.
class InputDriver : public Component {
  SB_COMPONENT(InputDriver)
 public:
  Ref<VehicleController> vehicle;
  /// Forward positive: throttle; backward: brake, and reverse from a standstill.
  std::string forwardAxis = "Vertical";
  std::string steerAxis = "Horizontal";
  Key handbrakeKey = Key::Space;
  /// Stops a running engine, starts a stopped one; only while the driver has control.
  Key ignitionKey = Key::E;
  /// A pedal pressed after it was let up, with the engine off, starts it (when there is fuel and the driver
  /// has control). A pedal held while the engine stopped must come up first.
  bool autoStart = true;

  /// The vehicle this drives (null when there is none).
  VehicleController* target();

  void update() override;

 private:
  bool pedalsUpSinceStop_ = false;
};

}  // namespace sb
