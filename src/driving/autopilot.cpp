// The bot driver of the driving levels.
#include "driving/autopilot.h"

#include <algorithm>
#include <cmath>

#include "driving/game_controller.h"
#include "driving/level_handler.h"
#include "driving/level_positions.h"
#include "driving/passenger_control.h"
#include "driving/player_misc_controller.h"
#include "driving/vehicle_link.h"
#include "platform/core/object.h"
#include "platform/math/mathf.h"
#include "platform/minimap/minimap_route.h"
#include "platform/minimap/road_graph.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/vehicle_controller.h"

namespace {

/// Seconds between path searches while driving to the same goal.
constexpr float kReplanSeconds = 1;

sb::Vector3 flat(sb::Vector3 v) { return {v.x, 0, v.z}; }

/// Signed heading change in degrees from a to b about the vertical (positive turns right).
float signedTurn(sb::Vector3 a, sb::Vector3 b) {
  a = flat(a).normalized(), b = flat(b).normalized();
  float s = a.z * b.x - a.x * b.z;
  return std::atan2(s, sb::dot(a, b)) * sb::kRad2Deg;
}

}  // namespace

AutopilotCommand AutopilotDriver::drive(sb::Vector3 position, sb::Vector3 forward, float speed,
                                        const std::vector<sb::Vector3>& path, bool stopAtEnd) const {
  AutopilotCommand c;
  if (path.size() < 2) {
    c.brake = 1;
    c.handbrake = speed < 0.3f;
    return c;
  }
  // Pure pursuit: aim at the point `lookahead` metres along the path past the nearest point to the bus.
  float lookahead = lookaheadBase + lookaheadPerSpeed * std::fabs(speed);
  std::size_t nearest = 0;
  float best = sb::kInfinity;
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    sb::Vector3 a = flat(path[i]), b = flat(path[i + 1]), p = flat(position);
    sb::Vector3 d = b - a;
    float t = d.sqrMagnitude() > 0 ? std::clamp(sb::dot(p - a, d) / d.sqrMagnitude(), 0.f, 1.f) : 0;
    if (float dist = sb::distance(p, a + d * t); dist < best) best = dist, nearest = i;
  }
  float remaining = lookahead;
  sb::Vector3 aim = path.back();
  sb::Vector3 from = flat(position);
  for (std::size_t i = nearest + 1; i < path.size(); ++i) {
    float seg = sb::distance(from, flat(path[i]));
    if (seg >= remaining) {
      aim = from + (flat(path[i]) - from).normalized() * remaining;
      break;
    }
    remaining -= seg;
    from = flat(path[i]);
  }
  float turn = signedTurn(forward, aim - flat(position));
  c.steer = std::clamp(turn / maxSteerAngle, -1.f, 1.f);

  // Speed: cruise, slower before the next corner, and a braking curve into the goal when stopping there.
  float target = cruiseSpeed;
  float along = sb::distance(flat(position), flat(path[nearest + 1]));
  for (std::size_t i = nearest + 1; i + 1 < path.size(); ++i) {
    float corner = std::fabs(signedTurn(path[i] - path[i - 1], path[i + 1] - path[i]));
    float cornerLimit = sb::lerp(cruiseSpeed, cornerSpeed, corner / 90.f);
    target = std::min(target, std::sqrt(cornerLimit * cornerLimit + 2 * stopDeceleration * along));
    along += sb::distance(path[i], path[i + 1]);
  }
  if (stopAtEnd) target = std::min(target, std::sqrt(2 * stopDeceleration * std::max(0.f, along - 0.5f)));
  // A sharp heading error means the bus is still turning onto the path.
  if (std::fabs(turn) > 45) target = std::min(target, cornerSpeed);

  float error = target - speed;
  if (error >= 0)
    c.throttle = std::clamp(error * speedGain + 0.15f, 0.f, 1.f);
  else
    c.brake = std::clamp(-error * speedGain, 0.f, 1.f);
  if (stopAtEnd && along < 1 && speed < 0.5f) c.throttle = 0, c.brake = 1, c.handbrake = true;
  return c;
}

void Autopilot::writeVehicleInput(sb::Object& bus, const AutopilotCommand& command) {
  if (auto* vehicle = bus.getComponent<sb::VehicleController>())
    vehicle->input = {command.throttle, command.brake, command.steer, command.handbrake ? 1.f : 0.f};
}

bool Autopilot::passengerBusy() const {
  GameController* gc = GameController::ins.get();
  LevelPositions* markers = gc ? gc->levelPositions() : nullptr;
  if (!markers) return false;
  sb::Object* bus = gc->currentBus();
  if (auto* misc = bus ? bus->getComponent<PlayerMiscController>() : nullptr; misc && misc->pickDropInAction)
    return true;
  auto* passenger = markers->passenger ? markers->passenger->getComponent<PassengerControl>() : nullptr;
  if (!passenger || !passenger->object().activeInHierarchy()) return false;
  bool stopServed = markers->pickpoint && !markers->pickpoint->activeSelf();
  if (passenger->gettingOnCar) return true;
  return stopServed && !(passenger->ispicked && passenger->playerCarStatus == PassengerControl::CarStatus::Sit);
}

sb::Object* Autopilot::goal(bool& stopAtEnd) {
  GameController* gc = GameController::ins.get();
  LevelPositions* markers = gc->levelPositions();
  stopAtEnd = true;
  if (markers && markers->pickpoint && markers->pickpoint->activeSelf()) {
    phase_ = AutopilotPhase::ToPickup;
    return markers->pickpoint.get();
  }
  if (LevelHandler* route = LevelHandler::ins.get();
      route && route->object().activeInHierarchy() &&
      route->currentCheckPoint < static_cast<int>(route->checkpoints.size()) && route->target) {
    phase_ = AutopilotPhase::ToCheckpoint;
    stopAtEnd = false;
    return route->target.get();
  }
  if (gc->droppoint && gc->droppoint->activeSelf()) {
    phase_ = AutopilotPhase::ToDrop;
    return gc->droppoint.get();
  }
  if (sb::Object* finish = engine().findWithTag("Finish")) {
    phase_ = AutopilotPhase::ToFinish;
    stopAtEnd = false;
    return finish;
  }
  phase_ = AutopilotPhase::Idle;
  return nullptr;
}

void Autopilot::update() {
  GameController* gc = GameController::ins.get();
  sb::Object* bus = gc ? gc->currentBus() : nullptr;
  command_ = {};
  command_.brake = 1;
  if (!bus || !bus->activeInHierarchy()) {
    phase_ = gc && gc->islevelcompleted ? AutopilotPhase::Done : AutopilotPhase::Idle;
    return;
  }
  if (gc->islevelcompleted || gc->m_IsLevelFailed) {
    phase_ = AutopilotPhase::Done;
  } else if (passengerBusy()) {
    phase_ = AutopilotPhase::Waiting;
    command_.handbrake = true;
  } else if (bool stop = true; sb::Object* target = goal(stop)) {
    replanTimer_ -= time().deltaTime();
    if (!(pathGoal_ == target) || replanTimer_ <= 0 || path_.empty()) {
      sb::Vector3 from = bus->transform().position(), to = target->transform().position();
      const sb::RoadGraph* roads = gc->minimap ? gc->minimap->roads.get() : nullptr;
      path_ = roads ? roads->path(from, to) : std::vector<sb::Vector3>{from, to};
      // The nearest junction may lie behind the bus; driving on to the next one avoids a U-turn.
      sb::Vector3 ahead = flat(bus->transform().forward());
      while (path_.size() > 2 && sb::dot(ahead, flat(path_[1] - path_[0])) < 0) path_.erase(path_.begin() + 1);
      pathGoal_ = target;
      replanTimer_ = kReplanSeconds;
    }
    auto* body = bus->getComponent<sb::Rigidbody>();
    float speed = body ? sb::dot(body->velocity(), bus->transform().forward()) : 0;
    // A boarding toggles the engine off; the bot turns the key as a player would.
    vehicle_link::EngineStart(bus);
    command_ = driver.drive(bus->transform().position(), bus->transform().forward(), speed, path_, stop);
  }
  if (apply) apply(*bus, command_);
}
