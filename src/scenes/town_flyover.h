// The main menu's backdrop camera: a slow circle over the town, looking down at its middle.
#pragma once

#include "platform/core/component.h"
#include "platform/math/vector.h"

namespace game {

class TownFlyover : public sb::Component {
  SB_COMPONENT(TownFlyover)
 public:
  sb::Vector3 centre;
  float radius = 90;         ///< metres from the centre
  float height = 45;         ///< metres above it
  float degreesPerSecond = 4;
  /// Degrees round the circle at the start.
  float startAngle = 30;

  void start() override;
  void update() override;

 private:
  void place();
  float angle_ = 0;
};

}  // namespace game
