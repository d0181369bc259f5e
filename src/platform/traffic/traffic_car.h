// One traffic car: where it is on its lane and how fast it goes; the traffic system moves it.
#pragma once

#include "platform/core/component.h"

namespace sb {

/// Why a car is slower than its lane allows this frame.
enum class TrafficHold { None, Curve, CarAhead, Obstacle };

class TrafficCar : public Component {
  SB_COMPONENT(TrafficCar)
 public:
  /// Index into the system's lanes.
  int lane = 0;
  /// Metres along the lane, wrapped into one lap.
  float distance = 0;
  /// m/s along the lane.
  float speed = 0;
  /// Metres bumper to bumper.
  float length = 4.4f;
  /// Metres side to side.
  float width = 1.9f;
  /// What held the car back in the last step.
  TrafficHold hold = TrafficHold::None;
  /// Metres of free road ahead of the front bumper found in the last step (infinite when none).
  float gapAhead = 0;
};

}  // namespace sb
