// The bot driver of the driving levels.
#include "driving/autopilot.h"

#include <algorithm>
#include <cmath>

#include "driving/game_controller.h"
#include "driving/indicator_lamps.h"
#include "driving/level_handler.h"
#include "driving/level_positions.h"
#include "driving/passenger_control.h"
#include "driving/player_misc_controller.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/core/key_bindings.h"
#include "platform/core/object.h"
#include "platform/math/mathf.h"
#include "platform/minimap/minimap_route.h"
#include "platform/minimap/road_graph.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shape_colliders.h"
#include "platform/traffic/traffic_system.h"
#include "platform/ui/image.h"

namespace {

/// Seconds between path searches while driving to the same goal.
constexpr float kReplanSeconds = 1;
/// Metres of road a turn on the spot is worth avoiding: a bus turns round only to save more.
constexpr float kTurnRoundMetres = 150;
/// m/s under which the bus counts as standing.
constexpr float kStandstill = 0.4f;
/// Throttle above which standing still means being held up.
constexpr float kPressing = 0.3f;
/// Metres of side room the bus wants from a car it passes.
constexpr float kTrafficMargin = 0.5f;
/// Brake pedal while backing off (at a standstill the brake pedal drives backwards).
constexpr float kBackOffPedal = 0.6f;
/// Seconds between two taps of an indicator key.
constexpr float kSignalTapGap = 0.5f;

/// Stands still on the handbrake. The foot brake only slows a moving bus: held at rest it would select reverse.
AutopilotCommand hold(float speed) {
  AutopilotCommand c;
  c.brake = std::fabs(speed) > kStandstill ? 1.f : 0.f;
  c.handbrake = true;
  return c;
}

sb::Vector3 flat(sb::Vector3 v) { return {v.x, 0, v.z}; }

/// Signed heading change in degrees from a to b about the vertical (positive turns right).
float signedTurn(sb::Vector3 a, sb::Vector3 b) {
  a = flat(a).normalized(), b = flat(b).normalized();
  // The vertical part of the cross product a x b, paired with the dot product so that atan2 keeps
  // the side. From a = (0, 0, 1) to b = (1, 0, 0), s is 1 and the dot product 0, which gives +90:
  // a right turn.
  float s = a.z * b.x - a.x * b.z;
  return std::atan2(s, sb::dot(a, b)) * sb::kRad2Deg;
}

}  // namespace

// Turns a pose and a path into one command, keeping nothing between calls. Steering comes from an
// aim point further along the path; speed is the lowest of several limits, and the difference from
// the present speed becomes either throttle or brake. A path with fewer than two points has no
// direction to follow, so the bus is held.
AutopilotCommand AutopilotDriver::drive(sb::Vector3 position, sb::Vector3 forward, float speed,
                                        const std::vector<sb::Vector3>& path, bool stopAtEnd) const {
  AutopilotCommand c;
  if (path.size() < 2) return hold(speed);
  // Pure pursuit: aim at the point `lookahead` metres along the path past the nearest point to the bus.
  float lookahead = lookaheadBase + lookaheadPerSpeed * std::fabs(speed);
  std::size_t nearest = 0;
  float best = sb::kInfinity;
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    sb::Vector3 a = flat(path[i]), b = flat(path[i + 1]), p = flat(position);
    sb::Vector3 d = b - a;
    // The bus is projected onto the segment and clamped to its ends. A segment of zero length
    // takes its start point, which avoids dividing by zero.
    float t = d.sqrMagnitude() > 0 ? std::clamp(sb::dot(p - a, d) / d.sqrMagnitude(), 0.f, 1.f) : 0;
    if (float dist = sb::distance(p, a + d * t); dist < best) best = dist, nearest = i;
  }
  // The distance is measured from the bus itself to the end of the nearest segment and then along
  // the path. With 10 m to cover, 4 m to that point and a 20 m segment after it, the aim lies 6 m
  // into the latter. If the path ends sooner, the aim stays on its last point.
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
  // The wheel reaches full lock once the heading error is maxSteerAngle or more; below that it
  // turns in proportion.
  c.steer = std::clamp(turn / maxSteerAngle, -1.f, 1.f);

  // Speed: cruise, slower before the next corner, and a braking curve into the goal when stopping there.
  float target = cruiseSpeed;
  // Road left from the bus to the corner under test. The loop below extends it segment by segment,
  // so after the loop it is the distance to the goal, which the stopping limit relies on.
  float along = sb::distance(flat(position), flat(path[nearest + 1]));
  for (std::size_t i = nearest + 1; i + 1 < path.size(); ++i) {
    float corner = std::fabs(signedTurn(path[i] - path[i - 1], path[i + 1] - path[i]));
    float cornerLimit = sb::lerp(cruiseSpeed, cornerSpeed, corner / 90.f);
    // The speed from which stopDeceleration still brings the bus down to cornerLimit within
    // `along` metres, by v² = u² + 2ad. A distant corner therefore hardly limits the speed, while
    // a near one pulls it down to cornerLimit.
    target = std::min(target, std::sqrt(cornerLimit * cornerLimit + 2 * stopDeceleration * along));
    along += sb::distance(path[i], path[i + 1]);
  }
  // The curve reaches zero half a metre before the goal. With a stopDeceleration of 2 and 4.5 m to
  // go, the limit is sqrt(2 * 2 * 4) = 4 m/s.
  if (stopAtEnd) target = std::min(target, std::sqrt(2 * stopDeceleration * std::max(0.f, along - 0.5f)));
  // A sharp heading error means the bus is still turning onto the path.
  if (std::fabs(turn) > 45) target = std::min(target, cornerSpeed);

  float error = target - speed;
  if (error >= 0)
    c.throttle = std::clamp(error * speedGain + 0.15f, 0.f, 1.f);
  else
    c.brake = std::clamp(-error * speedGain, 0.f, 1.f);
  // For the last metre at crawling speed the handbrake takes over; the throttle branch above adds
  // 0.15 even at zero error and would keep the bus creeping.
  if (stopAtEnd && along < 1 && speed < 0.5f) return hold(speed);
  return c;
}

void Autopilot::holdAxes(sb::Object& bus, const AutopilotCommand& command) {
  sb::Input& in = bus.engine().input();
  // Both pedals share one axis: throttle counts up and brake down, so a brake of 0.6 with no
  // throttle is held as -0.6.
  in.holdAxis("Vertical", std::clamp(command.throttle, 0.f, 1.f) - std::clamp(command.brake, 0.f, 1.f));
  in.holdAxis("Horizontal", std::clamp(command.steer, -1.f, 1.f));
  in.setKey(sb::Key::Space, command.handbrake);
}

void Autopilot::releaseAxes(sb::Engine& engine) {
  sb::Input& in = engine.input();
  in.releaseAxis("Vertical");
  in.releaseAxis("Horizontal");
  in.setKey(sb::Key::Space, false);
}

void Autopilot::onDisable() {
  // Held axes and keys outlast the update that set them, so they are let go here. That includes an
  // indicator key whose release was due in the next update.
  releaseAxes(engine());
  if (tapped_ != sb::Key::None) engine().input().setKey(tapped_, false), tapped_ = sb::Key::None;
}

template <class T>
T* Autopilot::Found<T>::in(const sb::Object& o) {
  // The stored component serves only the object it was found on, so a change of bus leads to a new
  // search. A failed search is not kept as an answer: the next call looks again.
  if (T* c = component.get(); c && on == &o && !c->destroyed()) return c;
  T* c = o.getComponent<T>();
  on = &o;
  component = c;
  return c;
}

bool Autopilot::passengerBusy() const {
  GameController* gc = GameController::ins.get();
  LevelPositions* markers = gc ? gc->levelPositions() : nullptr;
  if (!markers) return false;
  sb::Object* bus = gc->currentBus();
  // Each test below names a reason to stand still: a pick-up or drop under way, a passenger
  // getting on, or a stop already served whose passenger is not yet both picked and seated.
  if (auto* misc = bus ? misc_.in(*bus) : nullptr; misc && misc->pickDropInAction)
    return true;
  auto* passenger = markers->passenger ? passenger_.in(*markers->passenger) : nullptr;
  if (!passenger || !passenger->object().activeInHierarchy()) return false;
  // A pick point that exists but is switched off counts as served; while it is still active, the
  // bus has yet to drive there and must not wait.
  bool stopServed = markers->pickpoint && !markers->pickpoint->activeSelf();
  if (passenger->gettingOnCar) return true;
  return stopServed && !(passenger->ispicked && passenger->playerCarStatus == PassengerControl::CarStatus::Sit);
}

sb::Object* Autopilot::fuelCan() const {
  GameController* gc = GameController::ins.get();
  sb::Object* bus = gc ? gc->currentBus() : nullptr;
  // A gauge at or above lowFuel yields no can, so fuel becomes a goal only once the level has
  // dropped under that mark.
  if (!bus || !gc->petrollbar || gc->petrollbar->fillAmount >= lowFuel) return nullptr;
  sb::Object* nearest = nullptr;
  float best = sb::kInfinity;
  for (sb::Object* can : engine().findObjectsWithTag("petrol"))
    if (float d = sb::distance(can->transform().position(), bus->transform().position()); d < best)
      best = d, nearest = can;
  return nearest;
}

// Picks the first goal that applies, in the order fuel, pick-up, checkpoint, drop, finish, and
// sets phase_ to match. The bus stops at the pick-up and the drop but drives through the others.
// The GameController must exist: update() calls this only after it has found a bus through it.
sb::Object* Autopilot::goal(bool& stopAtEnd) {
  GameController* gc = GameController::ins.get();
  LevelPositions* markers = gc->levelPositions();
  stopAtEnd = true;
  if (sb::Object* can = fuelCan()) {
    phase_ = AutopilotPhase::ToFuel;
    stopAtEnd = false;
    return can;
  }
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
  auto* body = bus ? body_.in(*bus) : nullptr;
  // Signed speed along the bus's nose, negative when it rolls backwards.
  const float speed = body ? sb::dot(body->velocity(), bus->transform().forward()) : 0;
  // Holding is the default, so the finished, waiting and goalless cases need no command of their
  // own.
  command_ = hold(speed);
  if (!bus || !bus->activeInHierarchy()) {
    phase_ = gc && gc->islevelcompleted ? AutopilotPhase::Done : AutopilotPhase::Idle;
    return;
  }
  if (gc->islevelcompleted || gc->m_IsLevelFailed) {
    phase_ = AutopilotPhase::Done;
  } else if (passengerBusy()) {
    phase_ = AutopilotPhase::Waiting;
  } else if (bool stop = true; sb::Object* target = goal(stop)) {
    replanTimer_ -= time().deltaTime();
    // Cars marked for passing matter only on the way to the present goal; a new goal starts with
    // none.
    if (!(pathGoal_ == target)) avoid_.clear();
    // An empty path also forces a search, which is how the code below and backOffWhenStuck() ask
    // for a new route: they clear path_.
    if (!(pathGoal_ == target) || replanTimer_ <= 0 || path_.empty()) {
      sb::Vector3 from = bus->transform().position(), to = target->transform().position();
      const sb::RoadGraph* roads = gc->minimap ? gc->minimap->roads.get() : nullptr;
      // Without a road graph the path is the straight line from the bus to the goal.
      path_ = roads ? roads->route(from, to, bus->transform().forward(), kTurnRoundMetres)
                    : std::vector<sb::Vector3>{from, to};
      path_ = aroundHurdles(std::move(path_));
      pathGoal_ = target;
      replanTimer_ = kReplanSeconds;
    }
    // A boarding toggles the engine off; the throttle press below starts it again, as it does for a player.
    command_ = driver.drive(bus->transform().position(), bus->transform().forward(), speed, path_, stop);
    if (sb::Object* car = trafficAhead(*bus)) {
      command_ = hold(speed);
      auto* traffic = car->getComponent<sb::TrafficCar>();
      // Only time behind a standing car adds up; once it moves, the count returns to 0.
      carWait_ = traffic && traffic->speed < kStandstill ? carWait_ + time().deltaTime() : 0;
      if (carWait_ >= carWaitSeconds) {
        carWait_ = 0;
        // From here on trafficAhead() ignores this car and aroundHurdles() bends the path round
        // it. Both need the entry: without the first the bus would go on holding, without the
        // second it would drive straight at the car.
        avoid_.emplace_back(car);
        path_.clear();
      }
    } else {
      carWait_ = 0;
    }
    // This comes after the traffic test on purpose: a hold has no throttle, so waiting behind a
    // car does not count as being stuck.
    backOffWhenStuck(speed);
  }
  if (apply) apply(*bus, command_);
  signalTurns(*bus);
}

void Autopilot::signalTurns(sb::Object& bus) {
  sb::Input& in = engine().input();
  // A tap lasts from one update to the next: the key pressed at the end of this method is released
  // here.
  if (tapped_ != sb::Key::None) in.setKey(tapped_, false), tapped_ = sb::Key::None;
  signalWait_ -= time().deltaTime();
  auto* lamps = lamps_.in(bus);
  if (!lamps || lamps->hazards() || signalWait_ > 0) return;
  using Signal = IndicatorLamps::Signal;
  Signal want = Signal::Off;
  const bool driving = phase_ == AutopilotPhase::ToPickup || phase_ == AutopilotPhase::ToCheckpoint ||
                       phase_ == AutopilotPhase::ToDrop || phase_ == AutopilotPhase::ToFinish ||
                       phase_ == AutopilotPhase::ToFuel;
  // A corner needs a point on either side, hence at least three points.
  if (driving && path_.size() >= 3) {
    const sb::Vector3 at = flat(bus.transform().position());
    std::size_t next = 1;
    for (std::size_t i = 1; i < path_.size(); ++i)
      if (sb::distance(at, flat(path_[i])) < sb::distance(at, flat(path_[next]))) next = i;
    float along = sb::distance(at, flat(path_[next]));
    for (std::size_t i = std::max<std::size_t>(next, 1); i + 1 < path_.size() && along <= signalAhead; ++i) {
      const float corner = signedTurn(path_[i] - path_[i - 1], path_[i + 1] - path_[i]);
      if (std::fabs(corner) >= signalCorner) {
        want = corner > 0 ? Signal::Right : Signal::Left;
        break;
      }
      along += sb::distance(flat(path_[i]), flat(path_[i + 1]));
    }
  }
  if (want == lamps->signal()) return;
  // The key of the side wanted, or the lit side's again to switch it off.
  const Signal side = want != Signal::Off ? want : lamps->signal();
  tapped_ = sb::actionInfo(side == Signal::Left ? sb::Action::IndicatorLeft : sb::Action::IndicatorRight).gameKey;
  in.setKey(tapped_, true);
  signalWait_ = kSignalTapGap;
}

void Autopilot::backOffWhenStuck(float speed) {
  const float dt = time().deltaTime();
  if (backOffTimer_ > 0) {
    backOffTimer_ -= dt;
    // Backing with the wheel the other way swings the nose back towards the path.
    command_ = {0, kBackOffPedal, -command_.steer, false};
    // The bus now stands somewhere else, so the route is searched again from there.
    if (backOffTimer_ <= 0) path_.clear();
    return;
  }
  const bool heldUp = command_.throttle > kPressing && std::fabs(speed) < kStandstill;
  // A single update of movement or lighter throttle restarts the count, so only unbroken pressing
  // for stuckSeconds leads to backing off.
  stuckTimer_ = heldUp ? stuckTimer_ + dt : 0;
  if (stuckTimer_ < stuckSeconds) return;
  stuckTimer_ = 0;
  backOffTimer_ = backOffSeconds;
  // The pedal must come up at rest before the brake selects reverse.
  command_ = {0, 0, 0, false};
}

// Copies the path and adds points that lead round each hurdle and avoided car lying closer to a
// segment than its clearance. The caller's start point stays first.
std::vector<sb::Vector3> Autopilot::aroundHurdles(std::vector<sb::Vector3> path) const {
  struct Block {
    sb::Vector3 at;
    float clearance;
  };
  std::vector<Block> blocks;
  for (const sb::Object* h : engine().findObjectsWithTag("Hurdle")) blocks.push_back({h->transform().position(), hurdleClearance});
  for (const sb::Ref<sb::Object>& car : avoid_)
    if (car) blocks.push_back({car->transform().position(), carClearance});
  if (blocks.empty() || path.size() < 2) return path;
  std::vector<sb::Vector3> out{path.front()};
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    const sb::Vector3 a = path[i], b = path[i + 1];
    const sb::Vector3 along = flat(b - a);
    const float length = along.magnitude();
    if (length < 1e-3f) continue;
    const sb::Vector3 dir = along / length, left{-dir.z, 0, dir.x};
    struct Bend {
      float t, shift;
    };
    std::vector<Bend> bends;
    for (const Block& block : blocks) {
      const sb::Vector3 rel = flat(block.at - a);
      // t is how far along the segment the block lies and side its offset, positive to the left.
      // With a clearance of 3 and a block 1 m to the left, the shift is -2: the path moves 2 m
      // right and passes 3 m from the block.
      const float t = sb::dot(rel, dir), side = sb::dot(rel, left), clear = block.clearance;
      if (t < 0 || t > length || std::fabs(side) >= clear) continue;
      // Pass on the side with more room: away from the block.
      bends.push_back({t, side >= 0 ? -(clear - side) : clear + side});
    }
    // Blocks are listed hurdles first, then cars, not in driving order. Unsorted, the added points
    // could send the path backwards.
    std::sort(bends.begin(), bends.end(), [](const Bend& x, const Bend& y) { return x.t < y.t; });
    for (const Bend& bend : bends)
      for (float dt : {-hurdleRunUp, 0.f, hurdleRunUp}) {
        // Each bend gives three points: before, beside and after the block. Clamping keeps them
        // within the segment when the block is near one of its ends.
        const float t = std::clamp(bend.t + dt, 0.f, length);
        sb::Vector3 p = a + dir * t + left * bend.shift;
        p.y = sb::lerp(a.y, b.y, t / length);
        out.push_back(p);
      }
    out.push_back(b);
  }
  return out;
}

sb::Object* Autopilot::trafficAhead(const sb::Object& bus) const {
  GameController* gc = GameController::ins.get();
  auto* traffic = gc && gc->glayholder ? traffic_.in(*gc->glayholder) : nullptr;
  if (!traffic) return nullptr;
  auto* box = busBox_.in(bus);
  const sb::Vector3 size = box ? box->size() : sb::Vector3{2.5f, 3, 10};
  const sb::Transform& t = bus.transform();
  const sb::Vector3 forward = flat(t.forward()).normalized(), right{forward.z, 0, -forward.x};
  for (sb::TrafficCar* car : traffic->cars()) {
    if (std::any_of(avoid_.begin(), avoid_.end(), [&](const sb::Ref<sb::Object>& o) { return o.get() == &car->object(); }))
      continue;
    const sb::Vector3 rel = flat(car->transform().position() - t.position());
    // The gap between bumpers, not centres: with centres 12 m apart, a 10 m bus and a 4 m car, it
    // is 12 - 5 - 2 = 5 m. A car level with the bus comes out at 0 or less and is passed over.
    const float ahead = sb::dot(rel, forward) - size.z / 2 - car->length / 2;
    // Side room is measured the same way: a 2.5 m wide bus and a 2 m wide car with centres 2.5 m
    // apart have 0.25 m between them, which is under the margin and blocks; at 3 m apart they have
    // 0.75 m and do not.
    const float side = std::fabs(sb::dot(rel, right)) - size.x / 2 - car->width / 2;
    // Cars on the lanes beside the bus pass it; only one across its way holds it up.
    if (ahead > 0 && ahead < trafficLookahead && side < kTrafficMargin) return &car->object();
  }
  return nullptr;
}
