// Holds a level bus's physical wheel radii at their tuned values once the garage look has been fitted.
#pragma once

#include <vector>

#include "platform/core/component.h"

namespace sb {
class VehicleController;
}

namespace game {

/// The look's own-wheel fitting sizes the physical wheels from the wheel models' world bounds, which grow
/// with the bus's heading (a tyre seen at 10 degrees measures about 4 % too big). The handling is tuned
/// for the radii the vehicle was built with, so this puts them back when the bus starts.
class TunedWheelRadii : public sb::Component {
  SB_COMPONENT(TunedWheelRadii)
 public:
  /// Metres, one per wheel of the vehicle, in its wheel order.
  std::vector<float> radii;

  void start() override;
};

/// Records the vehicle's present wheel radii on a keeper that starts after the components already on it
/// (the look among them).
TunedWheelRadii& keepTunedWheelRadii(sb::VehicleController& vehicle);

}  // namespace game
