// A traffic lane: a closed polyline of waypoints that cars follow by distance travelled along it.
#pragma once

#include <vector>

#include "platform/math/vector.h"

namespace sb {

/// Where a lane puts a car: its point and its unit heading.
struct LanePose {
  Vector3 position;
  Vector3 direction = Vector3::forward();
};

class TrafficLane {
 public:
  TrafficLane() = default;
  /// The loop closes from the last point back to the first; repeated points are dropped.
  explicit TrafficLane(std::vector<Vector3> points, float speedLimit = 10, int cars = 2);

  /// m/s the cars of this lane drive at on straight road.
  float speedLimit = 10;
  /// How many cars the traffic system spawns on this lane.
  int cars = 2;

  const std::vector<Vector3>& points() const { return points_; }
  /// Metres round the loop; 0 for a lane of fewer than two points (no car drives it).
  float length() const { return length_; }
  bool drivable() const { return length_ > 0; }
  /// Distance wrapped into [0, length).
  float wrap(float distance) const;
  LanePose poseAt(float distance) const;
  /// The largest heading change, in degrees, between `distance` and `distance + ahead` metres.
  float turnAhead(float distance, float ahead) const;
  /// The distance below which turnAhead(d, ahead) is still what it is at `distance`, for every d from
  /// `distance` on: no point it samples has reached another segment yet.
  float turnAheadHoldsUntil(float distance, float ahead) const;

 private:
  int segmentAt(float wrapped) const;
  std::vector<Vector3> points_;
  std::vector<float> start_;  // distance at which each segment begins
  float length_ = 0;
};

}  // namespace sb
