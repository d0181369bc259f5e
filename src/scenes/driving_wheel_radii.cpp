// Puts the tuned wheel radii back on the bus when it starts.
#include "scenes/driving_wheel_radii.h"

#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_operations.h"

namespace game {

void TunedWheelRadii::start() {
  auto* vehicle = getComponent<sb::VehicleController>();
  if (!vehicle) return;
  std::vector<sb::VehicleWheel>& wheels = sb::VehicleWheels(*vehicle);
  for (std::size_t i = 0; i < wheels.size() && i < radii.size(); ++i) wheels[i].setRadius(radii[i]);
}

TunedWheelRadii& keepTunedWheelRadii(sb::VehicleController& vehicle) {
  auto& keeper = vehicle.object().addComponent<TunedWheelRadii>();
  for (sb::VehicleWheel& w : sb::VehicleWheels(vehicle)) keeper.radii.push_back(w.radius());
  return keeper;
}

}  // namespace game
