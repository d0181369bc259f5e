// The one input record of a vehicle: written by the keyboard, the on-screen controls or an autopilot.
#pragma once

namespace sb {

/// What the driver asks for this step. The vehicle reads it and never learns who wrote it.
struct VehicleInput {
  float throttle = 0;   ///< 0 to 1; with the bus stopped and brake held, the brake drives it backwards
  float brake = 0;      ///< 0 to 1
  float steer = 0;      ///< -1 (full left) to 1 (full right)
  float handbrake = 0;  ///< 0 to 1, rear wheels
};

}  // namespace sb
