// A small bot that plays a driving level by looking where a person looks: the stop, the next checkpoint and
// the drop point, reached along the town's roads. It wants pedals and a wheel; its hands do the pressing.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "driving/game_controller.h"
#include "driving/level_handler.h"
#include "driving/level_positions.h"
#include "driving/player_misc_controller.h"
#include "driving_play/hands.h"
#include "platform/minimap/minimap_route.h"
#include "platform/minimap/road_graph.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/vehicle_controller.h"

namespace play_test {

class RouteBot {
 public:
  static constexpr float kCruise = 9;        ///< m/s on straight road
  static constexpr float kCorner = 4;        ///< m/s through a right-angle turn
  static constexpr float kStopDecel = 1.5f;  ///< m/s² planned into a stop
  static constexpr float kReplan = 1;        ///< seconds between road searches

  explicit RouteBot(Hands hands) : hands_(std::move(hands)) {}

  /// One frame: look, decide, press.
  void frame(GameController& gc) {
    sb::Object* bus = gc.currentBus();
    if (!bus || !bus->activeInHierarchy()) return;
    auto* body = bus->getComponent<sb::Rigidbody>();
    const float speed = body ? sb::dot(body->velocity(), bus->transform().forward()) : 0;
    bool stop = true;
    sb::Object* goal = goalOf(gc, stop);
    auto* misc = bus->getComponent<PlayerMiscController>();
    auto* vehicle = bus->getComponent<sb::VehicleController>();
    // The level has the bus (a stop's sequence, a boarding): hands off the wheel, foot off the pedal.
    if (!goal || (misc && misc->pickDropInAction) || (vehicle && !vehicle->driverInput())) {
      hands_(*bus, standStill(speed));
      return;
    }
    replan_ -= 1.f / 60;
    if (goal != lastGoal_ || replan_ <= 0 || path_.size() < 2) {
      const sb::RoadGraph* roads = gc.minimap ? gc.minimap->roads.get() : nullptr;
      const sb::Vector3 from = bus->transform().position(), to = goal->transform().position();
      path_ = roads ? roads->route(from, to, bus->transform().forward(), 150) : std::vector<sb::Vector3>{from, to};
      lastGoal_ = goal;
      replan_ = kReplan;
    }
    hands_(*bus, drive(bus->transform().position(), bus->transform().forward(), speed, stop));
  }

 private:
  static sb::Vector3 flat(sb::Vector3 v) { return {v.x, 0, v.z}; }
  /// Degrees from a to b about the vertical, positive to the right.
  static float turnFrom(sb::Vector3 a, sb::Vector3 b) {
    a = flat(a).normalized(), b = flat(b).normalized();
    return std::atan2(a.z * b.x - a.x * b.z, sb::dot(a, b)) * sb::kRad2Deg;
  }
  static Wish standStill(float speed) { return {0, std::fabs(speed) > 0.3f ? 1.f : 0.f, 0, true}; }

  static sb::Object* goalOf(GameController& gc, bool& stop) {
    LevelPositions* m = gc.levelPositions();
    stop = true;
    if (m && m->pickpoint && m->pickpoint->activeSelf()) return m->pickpoint.get();
    if (LevelHandler* route = LevelHandler::ins.get(); route && route->object().activeInHierarchy() &&
                                                       route->currentCheckPoint < static_cast<int>(route->checkpoints.size()) &&
                                                       route->target) {
      stop = false;
      return route->target.get();
    }
    if (gc.droppoint && gc.droppoint->activeSelf()) return gc.droppoint.get();
    return nullptr;
  }

  Wish drive(sb::Vector3 at, sb::Vector3 forward, float speed, bool stop) const {
    const sb::Vector3 p = flat(at);
    // Nearest segment, then a point `ahead` metres further along: aim there.
    std::size_t seg = 0;
    float best = sb::kInfinity;
    for (std::size_t i = 0; i + 1 < path_.size(); ++i) {
      const sb::Vector3 a = flat(path_[i]), d = flat(path_[i + 1]) - a;
      const float t = d.sqrMagnitude() > 0 ? std::clamp(sb::dot(p - a, d) / d.sqrMagnitude(), 0.f, 1.f) : 0;
      if (const float dist = sb::distance(p, a + d * t); dist < best) best = dist, seg = i;
    }
    float ahead = 6 + 0.5f * std::fabs(speed);
    sb::Vector3 aim = flat(path_.back()), from = p;
    for (std::size_t i = seg + 1; i < path_.size(); ++i) {
      const float len = sb::distance(from, flat(path_[i]));
      if (len >= ahead) {
        aim = from + (flat(path_[i]) - from).normalized() * ahead;
        break;
      }
      ahead -= len;
      from = flat(path_[i]);
    }
    const float heading = turnFrom(forward, aim - p);
    Wish w;
    w.steer = std::clamp(heading / 30.f, -1.f, 1.f);
    // Slow for the next corner and, at a stop, into it.
    float target = kCruise, along = sb::distance(p, flat(path_[seg + 1]));
    for (std::size_t i = seg + 1; i + 1 < path_.size(); ++i) {
      const float corner = std::fabs(turnFrom(path_[i] - path_[i - 1], path_[i + 1] - path_[i]));
      const float limit = corner > 30 ? kCorner : kCruise;
      target = std::min(target, std::sqrt(limit * limit + 2 * kStopDecel * along));
      along += sb::distance(path_[i], path_[i + 1]);
    }
    if (stop) target = std::min(target, std::max(1.5f, std::sqrt(2 * kStopDecel * along)));
    if (std::fabs(heading) > 45) target = std::min(target, kCorner);
    const float error = target - speed;
    if (error >= 0) w.throttle = std::clamp(0.2f + 0.4f * error, 0.f, 1.f);
    else if (error < -1) w.brake = std::clamp(-0.3f * error, 0.f, 1.f);
    return w;
  }

  Hands hands_;
  std::vector<sb::Vector3> path_;
  sb::Object* lastGoal_ = nullptr;  // compared only, never followed
  float replan_ = 0;
};

}  // namespace play_test
