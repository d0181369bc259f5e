// Spawning and driving of traffic cars.
#include "platform/traffic/traffic_system.h"

#include <algorithm>
#include <cmath>
#include <cstring>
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

const std::vector<TrafficCar*>& TrafficSystem::cars() const {
  live_.clear();
  for (const auto& c : cars_)
    if (TrafficCar* car = c.get()) live_.push_back(car);
  return live_;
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

LanePose TrafficSystem::poseOf(std::size_t index, const TrafficLane& lane) {
  const TrafficCar& car = *seen_[index].car;
  Memo& m = memo_[index];
  if (m.lane != car.lane || m.laneLength != lane.length()) {
    m = Memo{};
    m.lane = car.lane;
    m.laneLength = lane.length();
  }
  if (m.placed && m.placedAt == car.distance) return m.placedPose;
  return lane.poseAt(car.distance);
}

void TrafficSystem::see() {
  seen_.resize(cars_.size());
  memo_.resize(cars_.size());
  maxHalfLength_ = 0;
  minY_ = kInfinity, maxY_ = -kInfinity;
  for (std::size_t i = 0; i < cars_.size(); ++i) {
    Seen& s = seen_[i];
    s.car = nullptr;
    TrafficCar* c = cars_[i].get();
    if (!c || c->lane < 0 || c->lane >= static_cast<int>(lanes.size()) || !lanes[c->lane].drivable()) continue;
    s.car = c;
    s.pose = poseOf(i, lanes[c->lane]);
    const Transform& t = c->transform();
    s.position = t.position();
    s.forward = t.forward();
    maxHalfLength_ = std::max(maxHalfLength_, std::fabs(c->length * 0.5f));
  }
}

void TrafficSystem::order() {
  // The ring is rebuilt only when cars came or went; otherwise last step's order is nearly right already.
  std::size_t count = 0;
  bool same = true;
  for (const Seen& s : seen_) count += s.car ? 1 : 0;
  if (ring_.size() == count) {
    for (std::uint32_t i : ring_) same = same && i < seen_.size() && seen_[i].car;
  } else {
    same = false;
  }
  if (!same) {
    ring_.clear();
    for (std::size_t i = 0; i < seen_.size(); ++i)
      if (seen_[i].car) ring_.push_back(static_cast<std::uint32_t>(i));
  }
  const auto before = [&](std::uint32_t a, std::uint32_t b) {
    const TrafficCar& x = *seen_[a].car;
    const TrafficCar& y = *seen_[b].car;
    if (x.lane != y.lane) return x.lane < y.lane;
    if (x.distance != y.distance) return x.distance < y.distance;
    return a < b;
  };
  // Insertion sort: linear on a nearly sorted ring, and safe with any distance a caller may have set.
  for (std::size_t i = 1; i < ring_.size(); ++i) {
    const std::uint32_t v = ring_[i];
    std::size_t j = i;
    for (; j > 0 && before(v, ring_[j - 1]); --j) ring_[j] = ring_[j - 1];
    ring_[j] = v;
  }
  laneBegin_.assign(lanes.size() + 1, 0);
  laneMaxLength_.assign(lanes.size(), 0);
  laneRegular_.assign(lanes.size(), 1);
  for (std::size_t k = 0; k < ring_.size(); ++k) {
    Seen& s = seen_[ring_[k]];
    const auto l = static_cast<std::size_t>(s.car->lane);
    s.ringIndex = static_cast<std::uint32_t>(k);
    ++laneBegin_[l + 1];
    laneMaxLength_[l] = std::max(laneMaxLength_[l], s.car->length);
    // The early stop of the gap search needs distances inside one lap.
    if (!(s.car->distance >= 0 && s.car->distance < lanes[l].length())) laneRegular_[l] = 0;
  }
  for (std::size_t l = 0; l < lanes.size(); ++l) laneBegin_[l + 1] += laneBegin_[l];
}

void TrafficSystem::grid() {
  cell_ = std::max(1.f, probeLength + maxHalfLength_ * 2 + 4);
  std::size_t buckets = 16;
  while (buckets < seen_.size() * 2) buckets *= 2;
  bucketBegin_.assign(buckets + 1, 0);
  unplaced_.clear();
  const auto bucketOf = [&](std::int64_t x, std::int64_t z) {
    const auto h = static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ULL ^ static_cast<std::uint64_t>(z) * 0xC2B2AE3D27D4EB4FULL;
    return static_cast<std::size_t>((h >> 32) & (buckets - 1));
  };
  for (std::size_t i = 0; i < seen_.size(); ++i) {
    Seen& s = seen_[i];
    s.gridded = false;
    if (!s.car) continue;
    const Vector3 p = s.position;
    const double x = std::floor(static_cast<double>(p.x) / cell_), z = std::floor(static_cast<double>(p.z) / cell_);
    // A pose the grid cannot hold (not finite, or absurdly far) is looked at by every car instead.
    if (!std::isfinite(p.y) || !(std::fabs(x) < 1e9) || !(std::fabs(z) < 1e9)) {
      unplaced_.push_back(static_cast<std::uint32_t>(i));
      continue;
    }
    s.gridded = true;
    s.cellX = static_cast<std::int64_t>(x), s.cellZ = static_cast<std::int64_t>(z);
    minY_ = std::min(minY_, p.y), maxY_ = std::max(maxY_, p.y);
    ++bucketBegin_[bucketOf(s.cellX, s.cellZ) + 1];
  }
  for (std::size_t b = 0; b < buckets; ++b) bucketBegin_[b + 1] += bucketBegin_[b];
  bucketItems_.resize(bucketBegin_[buckets]);
  fill_.assign(bucketBegin_.begin(), bucketBegin_.end() - 1);
  for (std::size_t i = 0; i < seen_.size(); ++i)
    if (seen_[i].gridded) bucketItems_[fill_[bucketOf(seen_[i].cellX, seen_[i].cellZ)]++] = static_cast<std::uint32_t>(i);
  bucketMask_ = buckets - 1;
}

template <class F>
void TrafficSystem::forNear(Vector3 front, float reach, F&& visit) const {
  const double x0 = std::floor((static_cast<double>(front.x) - reach) / cell_);
  const double x1 = std::floor((static_cast<double>(front.x) + reach) / cell_);
  const double z0 = std::floor((static_cast<double>(front.z) - reach) / cell_);
  const double z1 = std::floor((static_cast<double>(front.z) + reach) / cell_);
  /// Cells across beyond which looking at every car is cheaper than the grid.
  constexpr double kMaxCellsAcross = 6;
  if (!(x1 - x0 < kMaxCellsAcross) || !(z1 - z0 < kMaxCellsAcross)) {
    for (std::size_t i = 0; i < seen_.size(); ++i)
      if (seen_[i].car) visit(i);
    return;
  }
  for (auto cx = static_cast<std::int64_t>(x0); cx <= static_cast<std::int64_t>(x1); ++cx)
    for (auto cz = static_cast<std::int64_t>(z0); cz <= static_cast<std::int64_t>(z1); ++cz) {
      const auto h = static_cast<std::uint64_t>(cx) * 0x9E3779B97F4A7C15ULL ^ static_cast<std::uint64_t>(cz) * 0xC2B2AE3D27D4EB4FULL;
      const std::size_t b = static_cast<std::size_t>((h >> 32) & bucketMask_);
      for (std::uint32_t k = bucketBegin_[b]; k < bucketBegin_[b + 1]; ++k) {
        const std::uint32_t i = bucketItems_[k];
        if (seen_[i].cellX == cx && seen_[i].cellZ == cz) visit(i);
      }
    }
  for (std::uint32_t i : unplaced_) visit(i);
}

TrafficSystem::Plan TrafficSystem::plan(std::size_t index, float dt) {
  const Seen& self = seen_[index];
  const TrafficCar& car = *self.car;
  const TrafficLane& lane = lanes[car.lane];
  const LanePose pose = self.pose;
  Vector3 front = pose.position + pose.direction * (car.length * 0.5f);
  Vector3 right = cross(Vector3::up(), pose.direction);
  float halfWidth = car.width * 0.5f + probeMargin;

  // The nearest thing ahead wins and a car wins a tie with an obstacle; which car is found first does not
  // matter, so cars are looked up by lane order and by grid cell rather than one by one.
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
  auto sameLane = [&](std::uint32_t other) {
    const TrafficCar& o = *seen_[other].car;
    float ahead = lane.wrap(o.distance - car.distance) - (car.length + o.length) * 0.5f;
    if (ahead >= 0 && ahead < gap) gap = ahead, hold = TrafficHold::CarAhead;
  };

  const auto l = static_cast<std::size_t>(car.lane);
  const std::uint32_t begin = laneBegin_[l], count = laneBegin_[l + 1] - begin;
  if (!laneRegular_[l]) {
    for (std::uint32_t k = begin; k < begin + count; ++k)
      if (ring_[k] != index) sameLane(ring_[k]);
  } else if (count > 1) {
    const std::uint32_t at = self.ringIndex - begin;
    const auto ringAt = [&](std::uint32_t step) { return ring_[begin + (at + step) % count]; };
    // Cars level with this one sort on either side of it; those behind it in the ring come first here.
    for (std::uint32_t step = count - 1; step > 0 && seen_[ringAt(step)].car->distance == car.distance; --step)
      sameLane(ringAt(step));
    /// Metres of slack on the early stop, far above the rounding of wrapped distances within one lap.
    constexpr float kStopMargin = 0.01f;
    const float reachOfLongest = (car.length + laneMaxLength_[l]) * 0.5f;
    for (std::uint32_t step = 1; step < count; ++step) {
      const std::uint32_t other = ringAt(step);
      // Cars further round the ring are further ahead: once even the longest could not come nearer, stop.
      if (lane.wrap(seen_[other].car->distance - car.distance) - reachOfLongest >= gap + kStopMargin) break;
      sameLane(other);
    }
  }

  // Every car of another lane the probe could reach lies within `reach` of the front, seen from above.
  const Vector3 d = pose.direction;
  const float flat = std::sqrt(d.x * d.x + d.z * d.z);
  const float rise = maxY_ >= minY_ ? std::max(std::fabs(maxY_ - front.y), std::fabs(front.y - minY_)) : 0.f;
  const float along = (std::fabs(probeLength) + maxHalfLength_ + rise * std::fabs(d.y)) / flat;
  const float across = (std::fabs(halfWidth) + maxHalfLength_) / flat;
  /// Metres added to the reach, far above the rounding in the probe.
  constexpr float kReachMargin = 1;
  float reach = std::sqrt(along * along + across * across) + kReachMargin;
  if (!(flat > 0.05f) || !std::isfinite(reach)) reach = kInfinity;
  forNear(front, reach, [&](std::size_t i) {
    const Seen& other = seen_[i];
    if (i == index || other.car->lane == car.lane) return;
    if (dot(other.forward, pose.direction) < kSameWayCos) return;
    probe(other.position, other.car->length * 0.5f, TrafficHold::CarAhead);
  });
  for (const ObstacleSeen& o : obstaclesSeen_) probe(o.position, o.radius, TrafficHold::Obstacle);

  float target = lane.speedLimit;
  TrafficHold why = TrafficHold::None;
  Memo& memo = memo_[index];
  // The curve ahead changes only when a point it samples reaches another segment.
  if (memo.lookahead != curveLookahead || !(car.distance >= memo.from && car.distance < memo.until)) {
    memo.lookahead = curveLookahead;
    memo.from = car.distance;
    memo.until = lane.turnAheadHoldsUntil(car.distance, curveLookahead);
    memo.turn = lane.turnAhead(car.distance, curveLookahead);
  }
  if (memo.turn > curveAngle && curveSpeed < target) target = curveSpeed, why = TrafficHold::Curve;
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
  see();
  order();
  grid();
  obstaclesSeen_.clear();
  for (const Obstacle& o : obstacles_) {
    Object* obj = o.object.get();
    if (obj && obj->activeInHierarchy()) obstaclesSeen_.push_back({obj->transform().position(), o.radius});
  }
  // Every car plans from the state of the step before, then all move.
  plans_.resize(seen_.size());
  for (std::size_t i = 0; i < seen_.size(); ++i)
    if (seen_[i].car) plans_[i] = plan(i, dt);
  for (std::size_t i = 0; i < seen_.size(); ++i) {
    TrafficCar* c = seen_[i].car;
    if (!c) continue;
    c->speed = plans_[i].speed;
    c->gapAhead = plans_[i].gap;
    c->hold = plans_[i].hold;
    const TrafficLane& lane = lanes[c->lane];
    c->distance = lane.wrap(c->distance + c->speed * dt);
    Memo& m = memo_[i];
    const LanePose pose = lane.poseAt(c->distance);
    m.placed = true;
    m.placedAt = c->distance;
    m.placedPose = pose;
    if (!m.facing || std::memcmp(&m.facingDirection, &pose.direction, sizeof(Vector3)) != 0) {
      m.facing = true;
      m.facingDirection = pose.direction;
      m.facingRotation = Quaternion::lookRotation(pose.direction);
    }
    c->transform().setPositionAndRotation(pose.position, m.facingRotation);
  }
}

}  // namespace sb
