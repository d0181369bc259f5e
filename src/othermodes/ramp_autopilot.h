// The ramp course's bot driver: holds the player's own throttle and steering axes along the level's line,
// slows for corners and presses the revive key after a fall.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/math/vector.h"

class RampAutopilot : public sb::Component {
  SB_COMPONENT(RampAutopilot)
 public:
  /// Per level, the line from the start to the finish, metres.
  std::vector<std::vector<sb::Vector3>> paths;
  float lookaheadBase = 6;         ///< m ahead of the nose at standstill
  float lookaheadPerSpeed = 0.35f; ///< s: more look-ahead per m/s
  float maxSteerAngle = 32;        ///< degrees the steering axis reaches at ±1
  float cornerSpeed = 5.5f;        ///< m/s through a right-angle corner
  float braking = 4;               ///< m/s² of slowing planned before a corner
  float cornerWarning = 35;        ///< m before a corner at which the bot starts slowing

  void update() override;
  void onDisable() override;

 private:
  void release();
  bool reviveHeld_ = false;
};
