// What the driving scenes take from the vehicle package: the bus's vehicle controller, its headlights and
// the chase-camera rig.
#pragma once

#include "platform/vehicle/bus_prefab.h"

namespace sb {
class Engine;
class Object;
}  // namespace sb

namespace game {

struct BusDef;

/// Metres from the bus's nose and tail to its axles (the catalogue gives the body, not the axles).
inline constexpr float kAxleInset = 1.8f;
/// Metres the wheels sit inside the body's sides.
inline constexpr float kWheelInset = 0.2f;
inline constexpr float kWheelRadius = 0.5f;  ///< m

/// The vehicle package's view of a catalogue bus.
sb::BusDef vehicleDefOf(const BusDef& def);
/// The vehicle controller on the bus's rigid body, with its four wheels posing the "Wheel*" pivots
/// (front left, front right, rear left, rear right) that the body builder made, its engine running, and
/// driven from Input (keys, pad, on-screen controls, the autopilot).
void addVehicleController(sb::Object& bus, const BusDef& def);
void addHeadlights(sb::Engine& engine, sb::Object& bus, const BusDef& def);
/// The main camera on a chase rig; hidden until the level controller shows it.
sb::Object& buildCameraRig(sb::Engine& engine);

}  // namespace game
