// The ramp stunt mode's data read from assets/levels/ramp.json: its vehicles and its levels.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector.h"

namespace sb {
class Log;
}

namespace game {

/// A pose on the map: a point and a heading.
struct RampPose {
  sb::Vector3 at;  ///< metres
  float yaw = 0;   ///< degrees about up, 0 facing +z
};

/// One solid piece of track, a box; a ramp is a box tilted to rise by `rise` over its length.
struct RampPiece {
  enum class Kind { Deck, Ramp, Hurdle } kind = Kind::Deck;
  sb::Vector3 at;    ///< metres: the centre of the piece's top (a ramp: of its low end)
  sb::Vector3 size;  ///< metres: width, thickness, length
  float rise = 0;    ///< metres a ramp climbs over its length
  float yaw = 0;     ///< degrees
};

struct RampPickup {
  std::string tag;  ///< "Score", "Fuel" or "SpeedUp"
  sb::Vector3 at;   ///< metres
};

struct RampLevel {
  std::string name, instruction;
  float time = 60;  ///< seconds
  RampPose start, finish;
  std::vector<RampPiece> pieces;
  std::vector<RampPickup> pickups;
  std::vector<RampPose> checkpoints;
  std::vector<sb::Vector3> barrels, trolleys, fans;
  /// The line a driver follows from start to finish (the bot steers along it), metres.
  std::vector<sb::Vector3> path;
};

struct RampVehicle {
  std::string name;
  sb::Color color;
  float mass = 1400;         ///< kg
  sb::Vector3 size;          ///< metres: width, height, length of the body
  float wheelRadius = 0.35f; ///< metres
  float maxSpeed = 110;      ///< km/h
  float torque = 300;        ///< N·m at the peak
  float fuel = 20;           ///< litres in a full tank
};

struct RampLayout {
  std::vector<RampVehicle> vehicles;
  std::vector<RampLevel> levels;
};

/// Fewest levels and vehicles the file must hold.
inline constexpr int kMinRampLevels = 6;
inline constexpr int kMinRampVehicles = 3;

/// The layout, or nothing with "<file>: <field>: <problem>" in `error`.
std::optional<RampLayout> loadRampLayout(const std::filesystem::path& file, std::string& error);

}  // namespace game
