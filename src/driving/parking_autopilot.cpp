// ParkingAutopilot: pure pursuit on the rear axle when backing, a stop before each change of direction.
#include "driving/parking_autopilot.h"

#include <algorithm>
#include <cmath>

#include "driving/parking_game_manager.h"
#include "platform/core/input.h"
#include "platform/core/object.h"
#include "platform/vehicle/vehicle_controller.h"

namespace {
constexpr float kDegrees = 57.29578f;
/// m/s under which the bus counts as stopped before it changes direction.
constexpr float kStopped = 0.25f;

float flat(sb::Vector3 v) { return std::hypot(v.x, v.z); }
}  // namespace

void ParkingAutopilot::update() {
  ParkingGameManager* manager = ParkingGameManager::instance.get();
  sb::Object* bus = manager ? manager->currentBus() : nullptr;
  auto* v = bus && bus->activeInHierarchy() ? bus->getComponent<sb::VehicleController>() : nullptr;
  const int level = manager ? manager->levelIndex : -1;
  if (!v || level < 0 || level >= static_cast<int>(paths.size())) {
    release();
    return;
  }
  if (level != level_) level_ = level, next_ = 0, settling_ = false;
  const auto& path = paths[static_cast<std::size_t>(level)];
  if (next_ >= path.size()) {
    input().holdAxis("Horizontal", 0);
    input().holdAxis("Vertical", std::abs(v->speed()) / 3.6f > kStopped ? (v->speed() > 0 ? -1.f : 1.f) : 0.f);
    return;
  }
  const sb::Vector3 origin = manager->levelPos ? manager->levelPos->transform().position() : sb::Vector3{};
  const bool reverse = path[next_].reverse;
  const sb::Vector3 f = bus->transform().forward();
  const sb::Vector3 right = bus->transform().right();
  const float speed = v->speed() / 3.6f;  // m/s, signed
  // The steering pivots about the rear axle: it is the point that follows the path.
  float wheelbase = 6;
  if (v->wheels.size() >= 4) wheelbase = std::abs(v->wheels[0].position.z - v->wheels[2].position.z);
  const sb::Vector3 rear = bus->transform().position() - f * (wheelbase / 2);

  const sb::Vector3 goal = origin + path[next_].at;
  const sb::Vector3 reference = reverse ? rear : bus->transform().position();
  const int busIndex = manager->playerIndex;
  const float half = busIndex >= 0 && busIndex < static_cast<int>(halfLengths.size())
                         ? halfLengths[static_cast<std::size_t>(busIndex)]
                         : wheelbase / 2;
  const sb::Vector3 bumper = bus->transform().position() + f * (reverse ? -half : half);
  // The last point is reached by the leading bumper; the others by the point that steers.
  const bool last = next_ + 1 == path.size();
  if (flat(goal - (last ? bumper : reference)) < (last ? 0.5f : arriveRadius)) {
    const bool turnsBack = next_ + 1 < path.size() && path[next_ + 1].reverse != reverse;
    ++next_;
    if (turnsBack) settling_ = true;
    return;
  }
  if (settling_) {
    if (std::abs(speed) > kStopped) {
      input().holdAxis("Vertical", speed > 0 ? -1.f : 1.f);
      return;
    }
    // A moment with the pedals up at rest: the gearbox takes a fresh press as the new direction.
    input().holdAxis("Vertical", 0);
    settling_ = false;
    return;
  }
  // Aim at a point `lookahead` metres on, along the remaining points of this direction.
  sb::Vector3 aim = goal;
  float left = lookahead - flat(goal - reference);
  for (std::size_t i = next_; left > 0 && i + 1 < path.size() && path[i + 1].reverse == reverse; ++i) {
    const sb::Vector3 a = origin + path[i].at, b = origin + path[i + 1].at;
    const float seg = flat(b - a);
    if (seg >= left) {
      aim = a + (b - a) * (left / seg);
      break;
    }
    aim = b;
    left -= seg;
  }
  const sb::Vector3 to = aim - reference;
  const float distance = std::max(flat(to), 0.5f);
  const float lateral = to.x * right.x + to.z * right.z;
  // Pure pursuit: the arc through the aim point; backing up, the same steer bends the rear the same way.
  const float curvature = 2 * lateral / (distance * distance);
  const float angle = std::atan(wheelbase * curvature) * kDegrees;
  input().holdAxis("Horizontal", std::clamp(angle / maxSteerAngle, -1.f, 1.f));
  const float wanted = reverse ? -reverseSpeed : forwardSpeed;
  float pedal = std::clamp((wanted - speed) * speedGain, -1.f, 1.f);
  // Backing up, the pedals swap: the brake pedal drives it and the throttle holds it back.
  if (reverse && speed < -0.4f) pedal = -std::clamp((std::abs(wanted) - std::abs(speed)) * speedGain, -1.f, 1.f);
  if (reverse && speed >= -0.4f) pedal = -1;
  input().holdAxis("Vertical", pedal);
}

void ParkingAutopilot::onDisable() { release(); }

void ParkingAutopilot::release() {
  input().releaseAxis("Horizontal");
  input().releaseAxis("Vertical");
}
