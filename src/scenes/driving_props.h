// Shared meshes and colour materials for the driving scenes, and a helper that adds a coloured shape.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/core/builder.h"
#include "platform/math/color.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace game {

/// One per scene build: every box of the town shares one mesh, every colour one material.
class PropKit {
 public:
  std::shared_ptr<sb::Mesh> mesh(sb::PrimitiveType type);
  std::shared_ptr<sb::Material> material(sb::Color color, bool emissive = false);

  /// A child (or root) object drawing `type` in `color`, at `position`, scaled to `size`.
  sb::ObjectBuilder shape(sb::Engine& engine, const std::string& name, sb::Object* parent, sb::PrimitiveType type,
                          sb::Color color, sb::Vector3 position, sb::Vector3 size);

 private:
  std::map<int, std::shared_ptr<sb::Mesh>> meshes_;
  std::map<std::string, std::shared_ptr<sb::Material>> materials_;
};

/// Object layers of the driving world.
inline constexpr int kBusZoneLayer = 8;    ///< the bus's own trigger zones (door handle, "Player" zone)
inline constexpr int kLevelZoneLayer = 9;  ///< level triggers (stops, pickups, water, finish)
inline constexpr int kGroundLayer = 11;    ///< the ground or terrain everything stands on

}  // namespace game
