// The static world of a driving scene: ground or terrain, roads, pavements, buildings, lights and traffic.
#pragma once

#include <memory>
#include <vector>

#include "platform/minimap/road_graph.h"
#include "scenes/driving_props.h"
#include "scenes/level_layout.h"

namespace sb {
class Engine;
class Object;
class TrafficSystem;
}  // namespace sb

namespace game {

/// Ground height of a world: level ground, or hills kept flat along the roads.
class GroundHeight {
 public:
  explicit GroundHeight(const WorldLayout& world);
  /// Metres above zero at (x, z).
  float at(float x, float z) const;
  sb::Vector3 onGround(sb::Vector2 p, float lift = 0) const { return {p.x, at(p.x, p.y) + lift, p.y}; }

 private:
  float distanceToRoad(float x, float z) const;
  std::vector<Road> roads_;
  std::optional<TerrainLayout> terrain_;
  float phase_[4] = {0, 0, 0, 0};
};

struct BuiltWorld {
  std::shared_ptr<sb::RoadGraph> roads;
  std::shared_ptr<GroundHeight> ground;
  /// The traffic holder: its TrafficSystem starts disabled and is switched on when the level begins.
  sb::Object* traffic = nullptr;
};

/// Builds everything that does not change with the level, once per scene load.
BuiltWorld buildDrivingWorld(sb::Engine& engine, const SceneLayout& layout, PropKit& kit);

}  // namespace game
