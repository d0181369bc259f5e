// The bot driver: follows the level's route on the road graph and presses the player's own controls for the
// bus (the driving axes and the handbrake key in Input), slowing for stops and curves and waiting while
// passengers board or alight.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/input.h"
#include "platform/math/vector.h"

namespace sb {
class BoxCollider;
class Engine;
class Object;
class RoadGraph;
class Rigidbody;
class TrafficSystem;
}  // namespace sb

/// One frame of driver input.
struct AutopilotCommand {
  float throttle = 0;  ///< 0..1
  float brake = 0;     ///< 0..1
  float steer = 0;     ///< -1 full left .. 1 full right
  bool handbrake = false;
};

/// What the bot is doing this frame.
class IndicatorLamps;
class PassengerControl;
class PlayerMiscController;

enum class AutopilotPhase { Idle, ToPickup, ToCheckpoint, ToDrop, ToFinish, Waiting, Done, ToFuel };

/// The pure driving rule: given the bus's pose and speed and the road ahead, the input for one frame.
struct AutopilotDriver {
  float cruiseSpeed = 11;      ///< m/s on straight road
  float cornerSpeed = 4.5f;    ///< m/s through a right-angle turn
  float stopDeceleration = 1.6f;  ///< m/s² planned when coming to a stop
  float lookaheadBase = 5;     ///< m of pure-pursuit look-ahead at standstill
  float lookaheadPerSpeed = 0.6f;  ///< s: extra look-ahead per m/s
  float maxSteerAngle = 35;    ///< degrees at full steer
  float speedGain = 0.35f;     ///< throttle or brake per m/s of speed error

  /// `path` runs from the bus to the goal; `stopAtEnd` brings the bus to rest on the goal.
  AutopilotCommand drive(sb::Vector3 position, sb::Vector3 forward, float speed, const std::vector<sb::Vector3>& path,
                         bool stopAtEnd) const;
};

class Autopilot : public sb::Component {
  SB_COMPONENT(Autopilot)
 public:
  AutopilotDriver driver;
  /// Its hands: turn each frame's command into the player's inputs. By default the axes a pad's stick holds;
  /// tests swap in keys or on-screen controls. Nothing else reaches the bus.
  std::function<void(sb::Object& bus, const AutopilotCommand&)> apply = holdAxes;
  /// Metres a goal may be away and count as reached.
  float arriveRadius = 2.5f;  ///< m
  /// Fuel gauge fill (0..1) under which the bus fetches the nearest fuel can first.
  float lowFuel = 0.3f;
  /// Metres kept between the bus's centre line and a hurdle's centre when passing it.
  float hurdleClearance = 2.8f;  ///< m
  /// Metres before and after a hurdle over which the bus is already off to the side.
  float hurdleRunUp = 8;  ///< m
  /// Metres ahead of the nose searched for traffic to wait behind.
  float trafficLookahead = 10;  ///< m
  /// Seconds the bus waits behind a car that stands still (it may be waiting for the bus) before driving round it.
  float carWaitSeconds = 2;  ///< s
  /// Metres kept between the bus's centre line and a car it drives round.
  float carClearance = 4;  ///< m
  /// Seconds of pressing on without moving (a car or a wall in the way) before backing off.
  float stuckSeconds = 1.5f;  ///< s
  /// Seconds spent backing off before driving on.
  float backOffSeconds = 1.5f;  ///< s
  /// Metres of path ahead in which a corner is signalled with the indicator keys.
  float signalAhead = 25;  ///< m
  /// Degrees of heading change from which a corner of the path is signalled.
  float signalCorner = 35;  ///< degrees

  /// The command as a pad gives it: "Vertical" held at throttle - brake, "Horizontal" at the steering, and
  /// the handbrake key (Space) held or let go.
  static void holdAxes(sb::Object& bus, const AutopilotCommand& command);
  /// Lets go of everything holdAxes holds.
  static void releaseAxes(sb::Engine& engine);

  AutopilotPhase phase() const { return phase_; }
  const AutopilotCommand& lastCommand() const { return command_; }
  const std::vector<sb::Vector3>& path() const { return path_; }

  void update() override;
  /// Lets go of the axes, the handbrake key and an indicator key, so the player's keys drive again.
  void onDisable() override;

 private:
  bool passengerBusy() const;
  /// The road path bent round the level's hurdles.
  std::vector<sb::Vector3> aroundHurdles(std::vector<sb::Vector3> path) const;
  /// A traffic car in the bus's way within trafficLookahead, or null. Cars being driven round are not.
  sb::Object* trafficAhead(const sb::Object& bus) const;
  /// Backs off for a while after pressing on without moving.
  void backOffWhenStuck(float speed);
  /// Taps the player's indicator keys for the path's next corner, and again to switch off a signal that
  /// has no corner ahead.
  void signalTurns(sb::Object& bus);
  sb::Object* goal(bool& stopAtEnd);
  /// The nearest fuel can when the gauge runs low, else null.
  sb::Object* fuelCan() const;
  /// An object's getComponent<T>, looked up again only when the object changes or the component goes:
  /// components are only ever appended, so a live one found first stays the first.
  template <class T>
  struct Found {
    const sb::Object* on = nullptr;
    sb::Ref<T> component;
    T* in(const sb::Object& o);
  };
  mutable Found<sb::Rigidbody> body_;
  mutable Found<PlayerMiscController> misc_;
  mutable Found<PassengerControl> passenger_;
  mutable Found<IndicatorLamps> lamps_;
  mutable Found<sb::TrafficSystem> traffic_;
  mutable Found<sb::BoxCollider> busBox_;
  AutopilotPhase phase_ = AutopilotPhase::Idle;
  AutopilotCommand command_;
  std::vector<sb::Vector3> path_;
  sb::Ref<sb::Object> pathGoal_;
  float replanTimer_ = 0;
  float stuckTimer_ = 0;
  float carWait_ = 0;
  std::vector<sb::Ref<sb::Object>> avoid_;  // standing cars the path goes round
  float backOffTimer_ = 0;
  sb::Key tapped_ = sb::Key::None;  // an indicator key pressed for one frame
  float signalWait_ = 0;            // s before the next tap: the lamps show the last one first
};
