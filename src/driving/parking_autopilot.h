// Parking mode's bot driver: drives the bus in play to each point of the level's path, forwards or backwards,
// through the player's own "Vertical" and "Horizontal" axes.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/math/vector.h"

class ParkingAutopilot : public sb::Component {
  SB_COMPONENT(ParkingAutopilot)
 public:
  struct Waypoint {
    sb::Vector3 at;
    bool reverse = false;
  };
  /// Per parking level (index 0 = level 1), the points to drive to, in the level anchor's space.
  std::vector<std::vector<Waypoint>> paths;
  /// Per bus of the garage, metres from its centre to its bumpers: the leading bumper is what must reach
  /// each point (the end of a bay, so the whole bus is in).
  std::vector<float> halfLengths;
  float forwardSpeed = 3;     ///< m/s
  float reverseSpeed = 1.8f;  ///< m/s
  float arriveRadius = 2;     ///< m: a point this near counts as reached
  float lookahead = 7;        ///< m ahead along the path the steering aims at
  float maxSteerAngle = 31;   ///< degrees the steering axis reaches at ±1
  float speedGain = 0.8f;     ///< pedal per m/s of speed error

  void update() override;
  void onDisable() override;

 private:
  void release();
  std::size_t next_ = 0;
  int level_ = -1;
  bool settling_ = false;  // stopping before the direction changes
};
