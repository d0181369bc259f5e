// Parking mode's yards read from assets/levels/parking.json.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/vector.h"

namespace game {

/// A point of the yard and a heading: x and z in metres, yaw in degrees (0 faces +z).
struct YardPose {
  sb::Vector2 at;
  float yaw = 0;
};

/// A straight line of barrier or kerb.
struct YardLine {
  YardPose pose;
  float length = 1;  ///< metres
};

/// One point the bot drives to, forwards or backwards.
struct YardWaypoint {
  sb::Vector2 at;
  bool reverse = false;
};

struct ParkingLevelLayout {
  std::string name;
  YardPose start, bay;
  sb::Vector2 baySize;  ///< metres: width, length
  std::vector<sb::Vector2> cones;
  std::vector<YardLine> barriers, kerbs;
  std::vector<YardPose> cars;
  std::vector<YardWaypoint> path;
};

/// Fewest parking levels the file must hold.
inline constexpr int kMinParkingLevels = 9;

/// The levels, or nothing with "<file>: <field>: <problem>" in `error`.
std::optional<std::vector<ParkingLevelLayout>> loadParkingLayout(const std::filesystem::path& file,
                                                                 std::string& error);

}  // namespace game
