// KeyboardDriver: arrow keys or WASD through the named axes, Space as the brake.
#include "platform/vehicle/keyboard_driver.h"

#include <algorithm>

#include "platform/core/input.h"
#include "platform/core/object.h"

namespace sb {

void KeyboardDriver::update() {
  VehicleController* v = vehicle.get();
  if (!v) v = getComponent<VehicleController>();
  if (!v) return;
  const Input& in = input();
  const float forward = in.getAxis("Vertical");
  v->input.throttle = std::max(0.f, forward);
  v->input.brake = std::max(0.f, -forward);
  v->input.steer = in.getAxis("Horizontal");
  v->input.handbrake = in.getKey(Key::Space) ? 1.f : 0.f;
}

}  // namespace sb
