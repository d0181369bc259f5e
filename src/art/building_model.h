// Buildings with facades: storeys of windows, shop fronts and doors at street level, roofs with parapets or
// pitches; small ones are houses.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/math/color.h"
#include "platform/math/vector.h"

namespace sb {
class Engine;
class Mesh;
class Object;
}  // namespace sb

namespace art {

struct BuildingModelDef {
  sb::Vector3 size{15, 20, 15};  ///< m: width (x), height, depth (z); standing on the origin
  sb::Color wall{0.75f, 0.7f, 0.6f, 1};
  std::uint32_t seed = 1;  ///< which shop fronts and roof parts, and which windows are lit at night
  bool night = false;      ///< a share of the windows glow
};

/// Below this height (m) a building is a house with a pitched roof.
inline constexpr float kHouseHeight = 7;
inline constexpr float kStorey = 3.2f;  ///< m per floor

/// Walls, trims, doors, awnings and roof (closed parts).
std::shared_ptr<sb::Mesh> buildingMesh(const BuildingModelDef& def);
/// The window panes as flat faces just outside the walls: dark glass by day, some warm-lit at night.
std::shared_ptr<sb::Mesh> buildingWindowsMesh(const BuildingModelDef& def);

/// Adds "Facade" (by day with its windows) and, at night, the glowing "Windows" under `parent` at
/// `position`; both cancel the parent's scale, so a building object may be scaled to its collider's size.
void createBuilding(sb::Engine& engine, sb::Object& parent, const BuildingModelDef& def,
                    sb::Vector3 position = {});

}  // namespace art
