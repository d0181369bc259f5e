// The traffic component: spawns cars on closed lanes and drives them, keeping distance and stopping for obstacles.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/math/quaternion.h"
#include "platform/traffic/traffic_car.h"
#include "platform/traffic/traffic_lane.h"

namespace sb {

class Object;

/// Cars move kinematically along their lanes in a fixed order from the state of the step before, so the
/// same lanes, obstacles and frame times give the same traffic. Cars appear the first time the component
/// is enabled; while it is disabled they stand.
class TrafficSystem : public Component {
  SB_COMPONENT(TrafficSystem)
 public:
  std::vector<TrafficLane> lanes;
  /// Dresses a new car (meshes, colliders) after its TrafficCar is added; `index` counts cars from 0.
  std::function<void(Object& car, int index)> dressCar;

  float acceleration = 2.5f;  ///< m/s²
  float braking = 7;          ///< m/s², ordinary slowing down
  float standingGap = 3;      ///< m, bumper to bumper, at which a car stands behind another or an obstacle
  float timeHeadway = 1.2f;   ///< s of travel kept as extra gap when moving
  float probeLength = 16;     ///< m ahead of the front bumper searched for cars and obstacles
  float probeMargin = 0.4f;   ///< m added to each side of the car's width in the probe
  float curveAngle = 35;      ///< degrees of turn within curveLookahead that count as a curve
  float curveLookahead = 12;  ///< m
  float curveSpeed = 5;       ///< m/s, the speed held through a curve

  /// Something cars must stop for, such as the player's bus; ignored while its object is inactive.
  void addObstacle(Ref<Object> object, float radiusMetres);
  void clearObstacles() { obstacles_.clear(); }

  /// Creates the cars now, evenly spaced on each lane, skipping places within reach of an obstacle.
  /// Does nothing once cars exist.
  void spawn();
  bool spawned() const { return spawned_; }
  /// Moves every car by `dt` seconds.
  void step(float dt);
  /// The live cars, in spawn order (kept between calls: valid until the next call or step).
  const std::vector<TrafficCar*>& cars() const;

  void onEnable() override;
  void update() override;

 private:
  struct Obstacle {
    Ref<Object> object;
    float radius;
  };
  struct Plan {
    float speed;
    float gap;
    TrafficHold hold;
  };
  /// A car as this step sees it: read once, then looked up by every car near it.
  struct Seen {
    TrafficCar* car = nullptr;  // null: gone, or on a lane no car drives
    LanePose pose;              // on its lane, at its distance
    Vector3 position;           // its object's world pose
    Vector3 forward;
    std::int64_t cellX = 0, cellZ = 0;
    bool gridded = false;       // false: always looked at (a pose the grid cannot place)
    std::uint32_t ringIndex = 0;  // place in ring_
  };
  /// What a car's lane said about it before, reused while it still holds.
  struct Memo {
    int lane = -1;
    float laneLength = 0;
    float lookahead = -1;
    float from = 0, until = -1;  // the distances for which `turn` holds
    float turn = 0;              // degrees, turnAhead
    bool placed = false;
    float placedAt = 0;          // distance the car was last placed at, and its pose there
    LanePose placedPose;
    bool facing = false;         // `facingRotation` is the look rotation of `facingDirection`
    Vector3 facingDirection;     // a lane segment's heading: the same bits all along the segment
    Quaternion facingRotation;
  };
  struct ObstacleSeen {
    Vector3 position;
    float radius;
  };

  void see();
  void order();
  void grid();
  Plan plan(std::size_t index, float dt);
  /// Visits every car that may lie within `reach` metres of `front` seen from above (and maybe more).
  template <class F>
  void forNear(Vector3 front, float reach, F&& visit) const;
  LanePose poseOf(std::size_t index, const TrafficLane& lane);
  void place(TrafficCar& car) const;

  std::vector<Obstacle> obstacles_;
  std::vector<Ref<TrafficCar>> cars_;
  bool spawned_ = false;
  // Buffers kept from step to step, so a step allocates nothing once traffic is running.
  mutable std::vector<TrafficCar*> live_;
  std::vector<Seen> seen_;          // by spawn index
  std::vector<Memo> memo_;          // by spawn index
  std::vector<std::uint32_t> ring_; // drivable cars by lane, then by distance
  std::vector<std::uint32_t> laneBegin_;  // ring_ range of each lane: [laneBegin_[l], laneBegin_[l + 1])
  std::vector<float> laneMaxLength_;
  std::vector<char> laneRegular_;   // every car's distance within one lap
  // The grid: cars by cell of cell_ metres, hashed into buckets.
  std::vector<std::uint32_t> bucketBegin_, bucketItems_, fill_, unplaced_;
  std::size_t bucketMask_ = 0;
  std::vector<ObstacleSeen> obstaclesSeen_;
  std::vector<Plan> plans_;
  float cell_ = 1;
  float maxHalfLength_ = 0, minY_ = 0, maxY_ = 0;
};

}  // namespace sb
