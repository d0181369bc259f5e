// Builds the town or the hill map from its world layout: meshes, static colliders, lights, traffic lanes.
#include "scenes/driving_world.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shape_colliders.h"
#include "platform/render/camera.h"
#include "platform/render/render_world.h"
#include "platform/render/renderer.h"
#include "platform/traffic/traffic_system.h"
#include "scenes/driving_nav.h"

namespace game {

namespace {

constexpr float kRoadLift = 0.02f;      ///< m above the ground, so roads draw over it
constexpr float kPavementHeight = 0.15f;  ///< m, kerb height
constexpr float kLampHeight = 6;          ///< m

float yawOf(sb::Vector2 from, sb::Vector2 to) {
  return std::atan2(to.x - from.x, to.y - from.y) * 57.29578f;
}

float smooth(float e0, float e1, float x) {
  float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
  return t * t * (3 - 2 * t);
}

void buildLighting(sb::Engine& engine, const Lighting& l) {
  auto& settings = engine.service<sb::RenderWorld>().settings;
  settings.ambientLight = l.ambient;
  settings.skyboxColor = l.sky;
  settings.night = l.night;
  settings.fog = l.fog;
  settings.fogColor = l.sky;
  settings.fogDensity = l.night ? 0.012f : 0.004f;
  auto sun = sb::build::object(engine, "Directional Light").rotated(l.sunEuler);
  auto& light = sun.add<sb::Light>();
  light.color = l.sunColor;
  light.intensity = l.sunIntensity;
  light.shadows = sb::LightShadows::Soft;
}

void buildTerrain(sb::Engine& engine, const WorldLayout& w, const GroundHeight& ground, PropKit& kit,
                  sb::Object* parent) {
  const TerrainLayout& t = *w.terrain;
  int n = t.resolution;
  float cell = w.size / static_cast<float>(n - 1);
  float origin = -w.size / 2;
  std::vector<float> heights(static_cast<std::size_t>(n) * n);
  std::vector<sb::Vector3> vertices;
  vertices.reserve(heights.size());
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) {
      float x = c * cell, z = r * cell;
      float h = ground.at(origin + x, origin + z);
      heights[static_cast<std::size_t>(r) * n + c] = h;
      vertices.push_back({x, h, z});
    }
  std::vector<std::uint32_t> indices;
  for (int r = 0; r + 1 < n; ++r)
    for (int c = 0; c + 1 < n; ++c) {
      auto i = static_cast<std::uint32_t>(r * n + c);
      auto up = i + static_cast<std::uint32_t>(n);
      // Counter-clockwise seen from above faces up in this left-handed world (see Mesh's winding rule).
      indices.insert(indices.end(), {i, i + 1, up, i + 1, up + 1, up});
    }
  auto mesh = sb::Mesh::custom("Terrain", std::move(vertices), std::move(indices), &engine.log());
  mesh->recalculateNormals();
  auto terrain = sb::build::object(engine, "Terrain", parent).at({origin, 0, origin});
  auto& r = terrain.add<sb::MeshRenderer>();
  r.mesh = mesh;
  r.setSharedMaterial(kit.material(w.ground));
  terrain.add<sb::TerrainCollider>(n, n, cell, std::move(heights));
}

void buildFlatGround(sb::Engine& engine, const WorldLayout& w, PropKit& kit, sb::Object* parent) {
  auto ground = kit.shape(engine, "Ground", parent, sb::PrimitiveType::Plane, w.ground, {0, 0, 0},
                          {w.size / 10, 1, w.size / 10});
  // One thick static box carries everything that drives or walks on the town.
  ground.add<sb::BoxCollider>(sb::Vector3{10, 1, 10}, sb::Vector3{0, -0.5f, 0});
}

void buildRoads(sb::Engine& engine, const WorldLayout& w, const GroundHeight& ground, PropKit& kit,
                sb::Object* parent, sb::RoadGraph& graph) {
  int i = 0;
  for (const Road& road : w.roads) {
    sb::Vector2 mid = (road.from + road.to) * 0.5f;
    float length = sb::distance(road.from, road.to) + w.roadWidth;
    kit.shape(engine, "Road" + std::to_string(i++), parent, sb::PrimitiveType::Box, w.roadColor,
              ground.onGround(mid, kRoadLift), {w.roadWidth, 0.02f, length})
        .rotated({0, yawOf(road.from, road.to), 0});
    graph.addRoad(ground.onGround(road.from), ground.onGround(road.to));
  }
}

void buildBlocks(sb::Engine& engine, const WorldLayout& w, const GroundHeight& ground, PropKit& kit,
                 sb::Object* parent) {
  int i = 0;
  for (const BoxZone& p : w.pavements)
    kit.shape(engine, "Pavement" + std::to_string(i++), parent, sb::PrimitiveType::Box, w.pavementColor,
              ground.onGround(p.at, kPavementHeight / 2), {p.size.x, kPavementHeight, p.size.z})
        .rotated({0, p.yaw, 0});
  i = 0;
  for (const BoxZone& p : w.parks)
    kit.shape(engine, "Park" + std::to_string(i++), parent, sb::PrimitiveType::Box, sb::Color{0.3f, 0.55f, 0.25f, 1},
              ground.onGround(p.at, kPavementHeight + 0.01f), {p.size.x, 0.02f, p.size.z});
  for (std::size_t b = 0; b < w.buildings.size(); ++b) {
    const BoxZone& z = w.buildings[b];
    auto building = kit.shape(engine, "Building" + std::to_string(b), parent, sb::PrimitiveType::Box,
                              w.buildingColors[b], ground.onGround(z.at, z.size.y / 2), z.size);
    building.rotated({0, z.yaw, 0});
    building.add<sb::BoxCollider>();
  }
}

void buildStreetLights(sb::Engine& engine, const WorldLayout& w, const Lighting& l, const GroundHeight& ground,
                       PropKit& kit, sb::Object* parent) {
  int i = 0;
  for (sb::Vector2 at : w.streetLights) {
    auto pole = kit.shape(engine, "StreetLight" + std::to_string(i++), parent, sb::PrimitiveType::Cylinder,
                          sb::Color{0.25f, 0.25f, 0.28f, 1}, ground.onGround(at, kLampHeight / 2),
                          {0.25f, kLampHeight / 2, 0.25f});
    pole.add<sb::BoxCollider>(sb::Vector3{1, 2, 1});
    auto lamp = kit.shape(engine, "Lamp", &pole.object(), sb::PrimitiveType::Sphere,
                          l.streetLights ? sb::Color{1, 0.9f, 0.6f, 1} : sb::Color{0.8f, 0.8f, 0.8f, 1},
                          {0, 1, 0}, {3, 0.2f, 3});
    if (!l.streetLights) continue;
    lamp->getComponent<sb::MeshRenderer>()->setSharedMaterial(kit.material({1, 0.9f, 0.6f, 1}, true));
    auto& light = lamp.add<sb::Light>();
    light.type = sb::LightType::Point;
    light.color = {1, 0.85f, 0.6f, 1};
    light.intensity = 4;  // linear light: a pool on dark asphalt that reads from the bus
    light.range = 22;
  }
}

void buildTraffic(sb::Engine& engine, const WorldLayout& w, const GroundHeight& ground, PropKit& kit,
                  BuiltWorld& out) {
  auto holder = sb::build::object(engine, "Traffic");
  auto& traffic = holder.add<sb::TrafficSystem>();
  traffic.setEnabled(false);
  for (const Lane& lane : w.lanes) {
    std::vector<sb::Vector3> points;
    for (sb::Vector2 p : lane.points) points.push_back(ground.onGround(p));
    traffic.lanes.emplace_back(std::move(points), lane.speed, lane.cars);
  }
  static const sb::Color kCarColours[] = {{0.75f, 0.1f, 0.1f, 1}, {0.1f, 0.3f, 0.7f, 1}, {0.9f, 0.9f, 0.9f, 1},
                                          {0.15f, 0.15f, 0.15f, 1}, {0.2f, 0.55f, 0.3f, 1}};
  // Cars appear after the build, so the look they need is captured here, not the kit.
  std::vector<std::shared_ptr<sb::Material>> paints;
  for (sb::Color c : kCarColours) paints.push_back(kit.material(c));
  traffic.dressCar = [box = kit.mesh(sb::PrimitiveType::Box), paints, glass = kit.material({0.55f, 0.7f, 0.85f, 1})](
                         sb::Object& car, int index) {
    auto part = [&](const char* name, std::shared_ptr<sb::Material> m, sb::Vector3 at, sb::Vector3 size) {
      auto b = sb::build::object(car.engine(), name, &car).at(at).scaled(size);
      auto& r = b.add<sb::MeshRenderer>();
      r.mesh = box;
      r.setSharedMaterial(std::move(m));
    };
    part("Body", paints[static_cast<std::size_t>(index) % paints.size()], {0, 0.7f, 0}, {1.9f, 0.9f, 4.4f});
    part("Cabin", glass, {0, 1.45f, -0.3f}, {1.7f, 0.6f, 2.2f});
    car.addComponent<sb::Rigidbody>(sb::RigidbodyDef{1200, 0, 0.05f, true, false});
    car.addComponent<sb::BoxCollider>(sb::Vector3{1.9f, 1.5f, 4.4f}, sb::Vector3{0, 0.9f, 0});
  };
  out.traffic = &holder.object();
}

}  // namespace

GroundHeight::GroundHeight(const WorldLayout& world) : roads_(world.roads), terrain_(world.terrain) {
  if (!terrain_) return;
  unsigned s = static_cast<unsigned>(terrain_->seed);
  for (float& p : phase_) {
    s = s * 1664525u + 1013904223u;
    p = static_cast<float>(s % 6283u) / 1000.f;
  }
}

float GroundHeight::distanceToRoad(float x, float z) const {
  float best = 1e9f;
  for (const Road& r : roads_) {
    sb::Vector2 d = r.to - r.from, p{x - r.from.x, z - r.from.y};
    float len2 = sb::dot(d, d);
    float t = len2 > 0 ? std::clamp(sb::dot(p, d) / len2, 0.f, 1.f) : 0;
    best = std::min(best, sb::distance(p, d * t));
  }
  return best;
}

float GroundHeight::at(float x, float z) const {
  if (!terrain_ || terrain_->height <= 0) return 0;
  float hills = 0.5f + 0.25f * std::sin(x * 0.021f + phase_[0]) * std::cos(z * 0.017f + phase_[1]) +
                0.25f * std::sin((x + z) * 0.035f + phase_[2]) * std::sin(z * 0.029f + phase_[3]);
  float f = terrain_->flatten;
  return terrain_->height * hills * smooth(f, f * 2.5f, distanceToRoad(x, z));
}

BuiltWorld buildDrivingWorld(sb::Engine& engine, const SceneLayout& layout, PropKit& kit) {
  const WorldLayout& w = layout.world;
  BuiltWorld out;
  out.roads = std::make_shared<sb::RoadGraph>();
  out.ground = std::make_shared<GroundHeight>(w);
  buildLighting(engine, layout.lighting);
  auto root = sb::build::object(engine, "World");
  if (w.terrain)
    buildTerrain(engine, w, *out.ground, kit, &root.object());
  else
    buildFlatGround(engine, w, kit, &root.object());
  buildRoads(engine, w, *out.ground, kit, &root.object(), *out.roads);
  buildBlocks(engine, w, *out.ground, kit, &root.object());
  buildStreetLights(engine, w, layout.lighting, *out.ground, kit, &root.object());
  buildWalkingSurface(engine, w, *out.ground);
  buildTraffic(engine, w, *out.ground, kit, out);
  return out;
}

}  // namespace game
