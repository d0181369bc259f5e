// The traffic component: spawns cars on closed lanes and drives them, keeping distance and stopping for obstacles.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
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
  /// The live cars, in spawn order.
  std::vector<TrafficCar*> cars() const;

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
  Plan plan(const TrafficCar& car, const std::vector<TrafficCar*>& all, float dt) const;
  void place(TrafficCar& car) const;

  std::vector<Obstacle> obstacles_;
  std::vector<Ref<TrafficCar>> cars_;
  bool spawned_ = false;
};

}  // namespace sb
