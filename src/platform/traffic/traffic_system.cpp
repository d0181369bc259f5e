// Spawning and driving of traffic cars.
#include "platform/traffic/traffic_system.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/math/mathf.h"

namespace sb {

namespace {
/// Cars of other lanes count as ahead only when heading roughly our way (cos of 72°): crossing traffic
/// would otherwise hold both cars at a junction.
constexpr float kSameWayCos = 0.3f;
/// Emergency braking is this many times the ordinary rate.
constexpr float kHardBrakeFactor = 3;
/// Metres short of the standing gap at which a car stops instead of creeping up on it.
constexpr float kCreepMetres = 0.5f;
}  // namespace

void TrafficSystem::addObstacle(Ref<Object> object, float radiusMetres) {
  obstacles_.push_back({object, std::max(0.f, radiusMetres)});
}

std::vector<TrafficCar*> TrafficSystem::cars() const {
  std::vector<TrafficCar*> out;
  for (const auto& c : cars_)
    if (TrafficCar* car = c.get()) out.push_back(car);
  return out;
}

void TrafficSystem::onEnable() { spawn(); }

void TrafficSystem::update() { step(time().deltaTime()); }

void TrafficSystem::spawn() {
  if (spawned_) return;
  spawned_ = true;
  int index = 0;
  for (int l = 0; l < static_cast<int>(lanes.size()); ++l) {
    const TrafficLane& lane = lanes[l];
    if (!lane.drivable() || lane.cars <= 0) continue;
    float spacing = lane.length() / static_cast<float>(lane.cars);
    for (int k = 0; k < lane.cars; ++k) {
      float d = spacing * static_cast<float>(k);
      Vector3 at = lane.poseAt(d).position;
      bool blocked = std::any_of(obstacles_.begin(), obstacles_.end(), [&](const Obstacle& o) {
        Object* obj = o.object.get();
        return obj && obj->activeInHierarchy() && distance(obj->transform().position(), at) < o.radius + probeLength;
      });
      if (blocked) continue;
      Object& car = engine().createObject("TrafficCar" + std::to_string(index), &object());
      auto& c = car.addComponent<TrafficCar>();
      c.lane = l;
      c.distance = d;
      c.speed = 0;
      place(c);
      if (dressCar) dressCar(car, index);
      cars_.emplace_back(c);
      ++index;
    }
  }
}

void TrafficSystem::place(TrafficCar& car) const {
  if (car.lane < 0 || car.lane >= static_cast<int>(lanes.size())) return;
  LanePose pose = lanes[car.lane].poseAt(car.distance);
  car.transform().setPositionAndRotation(pose.position, Quaternion::lookRotation(pose.direction));
}

TrafficSystem::Plan TrafficSystem::plan(const TrafficCar& car, const std::vector<TrafficCar*>& all,
                                        float dt) const {
  const TrafficLane& lane = lanes[car.lane];
  LanePose pose = lane.poseAt(car.distance);
  Vector3 front = pose.position + pose.direction * (car.length * 0.5f);
  Vector3 right = cross(Vector3::up(), pose.direction);
  float halfWidth = car.width * 0.5f + probeMargin;

  float gap = kInfinity;
  TrafficHold hold = TrafficHold::None;
  auto probe = [&](Vector3 at, float radius, TrafficHold why) {
    Vector3 rel = at - front;
    float along = dot(rel, pose.direction);
    float side = std::fabs(dot(rel, right));
    if (along < -radius || along > probeLength + radius || side > halfWidth + radius) return;
    float g = std::max(0.f, along - radius);
    if (g < gap) gap = g, hold = why;
  };

  for (const TrafficCar* other : all) {
    if (other == &car) continue;
    if (other->lane == car.lane) {
      float ahead = lane.wrap(other->distance - car.distance) - (car.length + other->length) * 0.5f;
      if (ahead >= 0 && ahead < gap) gap = ahead, hold = TrafficHold::CarAhead;
      continue;
    }
    if (dot(other->transform().forward(), pose.direction) < kSameWayCos) continue;
    probe(other->transform().position(), other->length * 0.5f, TrafficHold::CarAhead);
  }
  for (const Obstacle& o : obstacles_) {
    Object* obj = o.object.get();
    if (obj && obj->activeInHierarchy()) probe(obj->transform().position(), o.radius, TrafficHold::Obstacle);
  }

  float target = lane.speedLimit;
  TrafficHold why = TrafficHold::None;
  if (lane.turnAhead(car.distance, curveLookahead) > curveAngle && curveSpeed < target)
    target = curveSpeed, why = TrafficHold::Curve;
  float room = gap - standingGap;
  float follow = room <= kCreepMetres ? 0 : std::min(room / timeHeadway, std::sqrt(2 * braking * room));
  if (follow < target) target = follow, why = hold;

  float speed = car.speed;
  if (target > speed)
    speed = std::min(target, speed + acceleration * dt);
  else
    speed = std::max(target, speed - braking * kHardBrakeFactor * dt);
  // Never close in past half the standing gap, whatever the speed said.
  float maxStep = std::max(0.f, gap - standingGap * 0.5f);
  if (dt > 0 && speed * dt > maxStep) speed = maxStep / dt;
  return {speed, gap, why};
}

void TrafficSystem::step(float dt) {
  if (dt <= 0) return;
  std::vector<TrafficCar*> all;
  for (TrafficCar* c : cars())
    if (c->lane >= 0 && c->lane < static_cast<int>(lanes.size()) && lanes[c->lane].drivable()) all.push_back(c);
  std::vector<Plan> plans;
  plans.reserve(all.size());
  for (TrafficCar* c : all) plans.push_back(plan(*c, all, dt));
  for (std::size_t i = 0; i < all.size(); ++i) {
    TrafficCar& c = *all[i];
    c.speed = plans[i].speed;
    c.gapAhead = plans[i].gap;
    c.hold = plans[i].hold;
    c.distance = lanes[c.lane].wrap(c.distance + c.speed * dt);
    place(c);
  }
}

}  // namespace sb
