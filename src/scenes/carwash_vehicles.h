// The car wash's 22 vehicles from assets/carwash/vehicles.json, each built as a template with every named part.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/math/color.h"

namespace game {

struct WashVehiclePart {
  std::string shape;
  float x = 0, y = 0, w = 10, h = 10;  ///< layout units
  sb::Color color;
};

struct WashVehicleDef {
  std::string name;
  sb::Color color;
  float length = 400, height = 140;  ///< layout units
  float cabinX = 0, cabinW = 200, cabinH = 80;
  std::vector<float> wheels;  ///< x of each wheel, layout units
  float wheelRadius = 45;
  bool stains = true;
  bool flies = false;
  std::vector<WashVehiclePart> parts;
};

/// The catalogue's vehicles; an unreadable file or entry is logged and a plain car takes its place, so the
/// list always has 22 entries.
std::vector<WashVehicleDef> loadWashVehicles(const std::filesystem::path& file, sb::Log& log);
/// Builds vehicle `def` as "CAR": body, dirt, stains, wax, water sheet, sparkles, leaves, branches, bubble
/// points, wheels and exhaust.
sb::Prefab washVehiclePrefab(WashVehicleDef def);

}  // namespace game
