// The buses of the garage, in the garage's order, read from assets/buses.json.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/vehicle/bus_prefab.h"

namespace sb {
class Log;
}

namespace game {

/// One bus. Positions are in the bus's own space: x to the right, y up from the ground, z forward, metres.
struct BusDef {
  std::string name;
  sb::Color body, trim, glass;
  sb::Vector3 size;       ///< metres: width, height, length
  float bonnet = 0;       ///< metres of engine bonnet ahead of the windscreen; 0 is a flat front
  float mass = 9000;      ///< kg
  float maxSpeed = 80;    ///< km/h
  int price = 0;          ///< coins in the garage
  float cameraDistance = 14;  ///< metres behind the bus
  float cameraHeight = 5;     ///< metres above it
  sb::Vector3 door;    ///< the door's centre on the right side
  sb::Vector3 handle;  ///< where a boarding passenger stands, outside the door
  std::vector<sb::Vector3> seats;
};

struct BusCatalogResult {
  std::optional<std::vector<BusDef>> buses;
  /// "<file>: <field>: <problem>" when the catalogue is missing.
  std::string error;
};

/// At least this many buses are offered.
inline constexpr int kMinBuses = 4;

BusCatalogResult loadBusCatalog(const std::filesystem::path& file);
/// The catalogue from `assets`/buses.json; a bad file is logged and gives one plain yellow bus, so a level
/// can still be played.
std::vector<BusDef> loadBusCatalogOrDefault(const std::filesystem::path& assets, sb::Log& log);
BusDef defaultBus();
/// The vehicle a turntable shows for `bus` (garage, showroom): its mass and size, axles set in from the ends.
sb::BusDef turntableBus(const BusDef& bus);

}  // namespace game
