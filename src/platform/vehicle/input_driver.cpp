// InputDriver: the named axes and keys into the vehicle's input record, the ignition and the auto-start.
#include "platform/vehicle/input_driver.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/core/object.h"
#include "platform/vehicle/vehicle_operations.h"

namespace sb {

VehicleController* InputDriver::target() {
  if (VehicleController* v = vehicle.get()) return v;
  return getComponent<VehicleController>();
}

void InputDriver::update() {
  VehicleController* v = target();
  if (!v) return;
  const Input& in = input();
  const float forward = in.getAxis(forwardAxis);
  v->input.throttle = std::max(0.f, forward);
  v->input.brake = std::max(0.f, -forward);
  v->input.steer = in.getAxis(steerAxis);
  v->input.handbrake = in.getKey(handbrakeKey) ? 1.f : 0.f;

  if (ignitionKey != Key::None && in.getKeyDown(ignitionKey) && v->driverInput()) {
    EngineToggle(*v);
    log().info(fmt::format("InputDriver: the ignition switched '{}' {}", v->object().path(),
                           v->engineRunning() ? "on" : "off"));
    // The key's own press is not a pedal press: a pedal held while switching off stays ignored.
    pedalsUpSinceStop_ = false;
    return;
  }
  // The raw axis: the key's press, not the smoothed value that lingers after it is let up.
  const bool pedal = in.getAxisRaw(forwardAxis) != 0;
  if (v->engineRunning()) {
    pedalsUpSinceStop_ = !pedal;
    return;
  }
  if (!pedal) {
    pedalsUpSinceStop_ = true;
    return;
  }
  if (!autoStart || !pedalsUpSinceStop_ || !v->driverInput() || v->fuel <= 0) return;
  EngineStart(*v);
  log().info(fmt::format("InputDriver: a pedal press started the engine of '{}'", v->object().path()));
}

}  // namespace sb
