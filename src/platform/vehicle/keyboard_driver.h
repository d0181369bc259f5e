// Superseded by InputDriver, which every bus carries; kept only while the app's autopilot switch names it.
#pragma once

#include "platform/core/component.h"
#include "platform/vehicle/vehicle_controller.h"

namespace sb {

/// Fills the input record of the vehicle on its object (or `vehicle` when set) every frame.
class KeyboardDriver : public Component {
  SB_COMPONENT(KeyboardDriver)
 public:
  Ref<VehicleController> vehicle;
  void update() override;
};

}  // namespace sb
