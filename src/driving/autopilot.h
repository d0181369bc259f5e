// The bot driver: follows the level's route on the road graph and writes throttle, brake, steering and
// handbrake for the bus, slowing for stops and curves and waiting while passengers board or alight.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/math/vector.h"

namespace sb {
class Object;
class RoadGraph;
}  // namespace sb

/// One frame of driver input.
struct AutopilotCommand {
  float throttle = 0;  ///< 0..1
  float brake = 0;     ///< 0..1
  float steer = 0;     ///< -1 full left .. 1 full right
  bool handbrake = false;
};

/// What the bot is doing this frame.
enum class AutopilotPhase { Idle, ToPickup, ToCheckpoint, ToDrop, ToFinish, Waiting, Done };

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
  /// Hands each frame's input to the bus; by default into its vehicle controller's input record.
  std::function<void(sb::Object& bus, const AutopilotCommand&)> apply = writeVehicleInput;
  /// Metres a goal may be away and count as reached.
  float arriveRadius = 2.5f;  ///< m

  /// The command as the vehicle controller's input (handbrake fully on or off); a bus without one is skipped.
  static void writeVehicleInput(sb::Object& bus, const AutopilotCommand& command);

  AutopilotPhase phase() const { return phase_; }
  const AutopilotCommand& lastCommand() const { return command_; }
  const std::vector<sb::Vector3>& path() const { return path_; }

  void update() override;

 private:
  bool passengerBusy() const;
  sb::Object* goal(bool& stopAtEnd);
  AutopilotPhase phase_ = AutopilotPhase::Idle;
  AutopilotCommand command_;
  std::vector<sb::Vector3> path_;
  sb::Ref<sb::Object> pathGoal_;
  float replanTimer_ = 0;
};
