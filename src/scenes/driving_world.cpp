// Builds the town or the hill map from its world layout: meshes, static colliders, lights, traffic lanes.
#include "scenes/driving_world.h"

#include <algorithm>
#include <cmath>

#include "driving/fall_guard.h"
#include "art/building_model.h"
#include "art/car_model.h"
#include "art/kit_cache.h"
#include "art/street_props.h"
#include "art/terrain_model.h"
#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shape_colliders.h"
#include "platform/render/camera.h"
#include "platform/render/render_world.h"
#include "platform/render/renderer.h"
#include "platform/traffic/traffic_system.h"
#include "scenes/driving_nav.h"
#include "scenes/world_dressing.h"

namespace game {

namespace {

// The ground surface is the zero of these heights. Roads are centred 0.02 m above it, pavements
// reach 0.15 m and parks sit on top of that, so stacked surfaces never share a plane and flicker.
constexpr float kRoadLift = 0.02f;      ///< m above the ground, so roads draw over it
constexpr float kPavementHeight = 0.15f;  ///< m, kerb height
constexpr float kLampHeight = 6;          ///< m
constexpr float kBarrierHeight = 2.5f;    ///< m above the highest ground along a stretch of the edge
constexpr float kBarrierThickness = 1;    ///< m
constexpr float kBarrierStretch = 20;     ///< m of edge per wall piece, so the wall follows the hills
constexpr float kBarrierFooting = 2;      ///< m the wall reaches below the lowest ground of its stretch
// Must stay at 2 or more, because the sampling in buildEdgeBarrier divides by this count less one.
constexpr int kBarrierSamples = 9;        ///< ground heights read along each stretch
constexpr float kFallDepth = 10;          ///< m under the lowest ground at which the bus has fallen off
const sb::Color kBarrierColour{0.72f, 0.7f, 0.64f, 1};
constexpr int kGrassCells = 25;           ///< samples per side of the town's grass patchwork

// Heading in degrees from one ground point to another, with 0 facing +z. The Vector2's y holds
// world z, so x goes first into atan2: from (0, 0) to (10, 0) gives 90.
float yawOf(sb::Vector2 from, sb::Vector2 to) {
  return std::atan2(to.x - from.x, to.y - from.y) * 57.29578f;
}

// Eased step from 0 at e0 to 1 at e1, level at both ends so that hills leave the flat road strip
// without a crease. With e0 = 16 and e1 = 40, x = 28 gives t = 0.5 and returns 0.5, while x = 22
// gives t = 0.25 and about 0.16.
float smooth(float e0, float e1, float x) {
  float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
  return t * t * (3 - 2 * t);
}

// Fog takes the sky's colour so that distant geometry fades into the background instead of ending
// against it. The night flag also triples the fog density, which matters when fog is on.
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

// Collider and mesh both take their heights from the same GroundHeight, so what is seen and what
// is driven on agree. Heights are stored row by row, with z as the row and x as the column. The
// object stands at the world's negative corner, so local coordinates run from 0 to w.size and the
// height callback adds the origin back. The resolution must exceed 1, since the cell size divides
// by n - 1.
void buildTerrain(sb::Engine& engine, const WorldLayout& w, const GroundHeight& ground, sb::Object* parent) {
  const TerrainLayout& t = *w.terrain;
  int n = t.resolution;
  float cell = w.size / static_cast<float>(n - 1);
  float origin = -w.size / 2;
  std::vector<float> heights(static_cast<std::size_t>(n) * n);
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c)
      heights[static_cast<std::size_t>(r) * n + c] = ground.at(origin + c * cell, origin + r * cell);
  art::TerrainModelDef look;
  look.resolution = n;
  look.size = w.size;
  look.height = [&](float x, float z) { return ground.at(origin + x, origin + z); };
  look.grass = w.ground;
  look.seed = static_cast<std::uint32_t>(t.seed);
  auto mesh = art::terrainMesh(look);
  auto terrain = sb::build::object(engine, "Terrain", parent).at({origin, 0, origin}).layer(kGroundLayer);
  auto& r = terrain.add<sb::MeshRenderer>();
  r.mesh = mesh;
  r.setSharedMaterial(art::vertexColourMaterial());
  terrain.add<sb::TerrainCollider>(n, n, cell, std::move(heights));
}

// Works in the plane's own 10 x 10 units and lets the object's scale stretch them: a 360 m world
// gives a scale of 36.
void buildFlatGround(sb::Engine& engine, const WorldLayout& w, PropKit& kit, sb::Object* parent) {
  auto ground = kit.shape(engine, "Ground", parent, sb::PrimitiveType::Plane, w.ground, {0, 0, 0},
                          {w.size / 10, 1, w.size / 10});
  // One thick static box carries everything that drives or walks on the town.
  ground.layer(kGroundLayer);
  // Centred half a unit down with a height of 1, so the top face lies exactly at y = 0, the height
  // GroundHeight reports for a world without terrain.
  ground.add<sb::BoxCollider>(sb::Vector3{10, 1, 10}, sb::Vector3{0, -0.5f, 0});
  // Fields of grass in a patchwork, over the plane's 10 x 10 units from its corner.
  art::TerrainModelDef grass;
  grass.resolution = kGrassCells;
  grass.size = 10;
  grass.grass = w.ground;
  // The plane stays as the scaled parent and collider holder but stops drawing, otherwise it would
  // overlap the grass mesh added below it.
  ground->getComponent<sb::MeshRenderer>()->mesh = nullptr;
  art::meshObject(engine, &ground.object(), "Grass", art::terrainMesh(grass), art::vertexColourMaterial(),
                  {-5, 0, -5});
}

// Lays one flat box per road and adds the same road to the graph. The graph gets the ground points
// without the lift.
void buildRoads(sb::Engine& engine, const WorldLayout& w, const GroundHeight& ground, PropKit& kit,
                sb::Object* parent, sb::RoadGraph& graph) {
  int i = 0;
  for (const Road& road : w.roads) {
    sb::Vector2 mid = (road.from + road.to) * 0.5f;
    // Half a road width is added beyond each end so that roads meeting at a corner fill it: a 100
    // m road 14 m wide becomes a 114 m box.
    float length = sb::distance(road.from, road.to) + w.roadWidth;
    kit.shape(engine, "Road" + std::to_string(i++), parent, sb::PrimitiveType::Box, w.roadColor,
              ground.onGround(mid, kRoadLift), {w.roadWidth, 0.02f, length})
        .rotated({0, yawOf(road.from, road.to), 0});
    graph.addRoad(ground.onGround(road.from), ground.onGround(road.to));
  }
}

// Positions are box centres, so each piece is raised by half its height to rest on the ground. The
// parks are the exception: they are 0.02 m slabs centred at 0.16 m, which puts their underside
// level with the pavement tops.
void buildBlocks(sb::Engine& engine, const WorldLayout& w, const GroundHeight& ground, PropKit& kit,
                 sb::Object* parent, bool night) {
  int i = 0;
  for (const BoxZone& p : w.pavements)
    kit.shape(engine, "Pavement" + std::to_string(i++), parent, sb::PrimitiveType::Box, w.pavementColor,
              ground.onGround(p.at, kPavementHeight / 2), {p.size.x, kPavementHeight, p.size.z})
        .rotated({0, p.yaw, 0});
  i = 0;
  for (const BoxZone& p : w.parks)
    kit.shape(engine, "Park" + std::to_string(i++), parent, sb::PrimitiveType::Box, sb::Color{0.3f, 0.55f, 0.25f, 1},
              ground.onGround(p.at, kPavementHeight + 0.01f), {p.size.x, 0.02f, p.size.z});
  // The index ties a building to its colour, so buildingColors needs an entry for each building.
  // It also gives each building its own seed, starting at 1.
  for (std::size_t b = 0; b < w.buildings.size(); ++b) {
    const BoxZone& z = w.buildings[b];
    auto building = sb::build::object(engine, "Building" + std::to_string(b), parent)
                        .at(ground.onGround(z.at, z.size.y / 2))
                        .scaled(z.size)
                        .rotated({0, z.yaw, 0});
    building.add<sb::BoxCollider>();
    // The building object is centred at half its height, so the model's origin moves down half a
    // unit in scaled space to reach the ground.
    art::createBuilding(engine, building,
                        {z.size, w.buildingColors[b], static_cast<std::uint32_t>(b) + 1, night},
                        {0, -0.5f, 0});
  }
}

// The pole is scaled to half the lamp height, so local y runs from -1 at the ground to +1 at the
// top. The collider's local height of 2 therefore comes to 6 m. The post and lamp meshes have that
// scale cancelled, otherwise they would be squashed sideways and stretched upwards.
void buildStreetLights(sb::Engine& engine, const WorldLayout& w, const Lighting& l,
                       const GroundHeight& ground, sb::Object* parent) {
  int i = 0;
  for (sb::Vector2 at : w.streetLights) {
    auto pole = sb::build::object(engine, "StreetLight" + std::to_string(i++), parent)
                    .at(ground.onGround(at, kLampHeight / 2))
                    .scaled({0.25f, kLampHeight / 2, 0.25f});
    pole.add<sb::BoxCollider>(sb::Vector3{1, 2, 1});
    auto& post = art::meshObject(engine, &pole.object(), "Post", art::lampPostMesh({kLampHeight}),
                                 art::vertexColourMaterial(), {0, -1, 0});
    art::cancelParentScale(post.object());
    auto lamp = sb::build::object(engine, "Lamp", &pole.object()).at({0, 1, 0});
    lamp.add<sb::MeshRenderer>().mesh = art::lanternMesh();
    art::cancelParentScale(lamp.object());
    lamp->getComponent<sb::MeshRenderer>()->setSharedMaterial(
        l.streetLights ? art::glowMaterial() : art::colourMaterial({0.85f, 0.85f, 0.8f, 1}));
    // Lamps that are off keep their post, collider and plain-coloured lantern, but get no light
    // source.
    if (!l.streetLights) continue;
    auto& light = lamp.add<sb::Light>();
    light.type = sb::LightType::Point;
    light.color = {1, 0.85f, 0.6f, 1};
    light.intensity = 4;  // linear light: a pool on dark asphalt that reads from the bus
    light.range = 22;
  }
}

/// A wall along each side of the ground, just inside its edge, in pieces that follow the ground's height.
void buildEdgeBarrier(sb::Engine& engine, const WorldLayout& w, const GroundHeight& ground, PropKit& kit,
                      sb::Object* parent) {
  const float half = w.size / 2, inner = half - kBarrierThickness / 2;
  // Rounded up so that no piece exceeds the stretch length: 360 m gives 18 pieces of 20 m, and 350
  // m gives 18 of about 19.4 m. Dividing the size by the count then makes the pieces fill the side
  // exactly.
  const int pieces = std::max(1, static_cast<int>(std::ceil(w.size / kBarrierStretch)));
  const float length = w.size / static_cast<float>(pieces);
  int n = 0;
  for (int side = 0; side < 4; ++side) {
    const bool alongZ = side < 2;  // the walls at x = -inner and x = +inner run along z
    const float across = side % 2 == 0 ? -inner : inner;
    for (int i = 0; i < pieces; ++i) {
      const float mid = -half + (static_cast<float>(i) + 0.5f) * length;
      float lo = 1e9f, hi = -1e9f;
      // Samples run from one end of the piece to the other, both included: nine over 20 m lie 2.5
      // m apart. Their lowest and highest values set the wall, so ground from 3 m to 5 m gives a
      // wall from 1 m to 7.5 m.
      for (int k = 0; k < kBarrierSamples; ++k) {
        const float t = mid + length * (static_cast<float>(k) / (kBarrierSamples - 1) - 0.5f);
        const float h = alongZ ? ground.at(across, t) : ground.at(t, across);
        lo = std::min(lo, h);
        hi = std::max(hi, h);
      }
      const float bottom = lo - kBarrierFooting, top = hi + kBarrierHeight;
      const float y = (bottom + top) / 2;
      const sb::Vector3 at = alongZ ? sb::Vector3{across, y, mid} : sb::Vector3{mid, y, across};
      // Pieces overlap by a wall's thickness, so the corners and the joins leave no gap.
      const float span = length + kBarrierThickness;
      const sb::Vector3 size = alongZ ? sb::Vector3{kBarrierThickness, top - bottom, span}
                                      : sb::Vector3{span, top - bottom, kBarrierThickness};
      kit.shape(engine, "Barrier" + std::to_string(n++), parent, sb::PrimitiveType::Box, kBarrierColour, at, size)
          .add<sb::BoxCollider>();
    }
  }
}

// The system is disabled before it gets any lanes. Lane points are put on the ground here, because
// the layout holds only x and z.
void buildTraffic(sb::Engine& engine, const WorldLayout& w, const GroundHeight& ground, BuiltWorld& out) {
  auto holder = sb::build::object(engine, "Traffic");
  auto& traffic = holder.add<sb::TrafficSystem>();
  traffic.setEnabled(false);
  for (const Lane& lane : w.lanes) {
    std::vector<sb::Vector3> points;
    for (sb::Vector2 p : lane.points) points.push_back(ground.onGround(p));
    traffic.lanes.emplace_back(std::move(points), lane.speed, lane.cars);
  }
  // Runs for a car the traffic system hands over, so it captures nothing from this function, whose
  // locals are gone by then. The collider is raised to span 0.15 m to 1.65 m above the car's
  // origin.
  traffic.dressCar = [](sb::Object& car, int index) {
    art::createCar(car.engine(), car, art::trafficCar(index));
    car.addComponent<sb::Rigidbody>(sb::RigidbodyDef{1200, 0, 0.05f, true, false});
    car.addComponent<sb::BoxCollider>(sb::Vector3{1.9f, 1.5f, 4.4f}, sb::Vector3{0, 0.9f, 0});
  };
  out.traffic = &holder.object();
}

}  // namespace

// Copies the roads and terrain, so the object can outlive the layout it was built from. The seed
// fixes the four phases, and so the same seed gives the same hills. Unsigned arithmetic wraps by
// definition, and the remainder puts each phase between 0 and 6.282, about one full turn: seed 1
// first gives 1015568748, remainder 3477, phase 3.477.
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

// The waves add at most 0.25 each way twice to 0.5, so hills stays between 0 and 1 and the result
// between 0 and the terrain height. Anything that changes this range also affects the fall guard,
// which counts on ground at 0 or above. With flatten at 16, the ground is level up to 16 m from a
// road and reaches full hill height from 40 m.
float GroundHeight::at(float x, float z) const {
  if (!terrain_ || terrain_->height <= 0) return 0;
  float hills = 0.5f + 0.25f * std::sin(x * 0.021f + phase_[0]) * std::cos(z * 0.017f + phase_[1]) +
                0.25f * std::sin((x + z) * 0.035f + phase_[2]) * std::sin(z * 0.029f + phase_[3]);
  float f = terrain_->flatten;
  return terrain_->height * hills * smooth(f, f * 2.5f, distanceToRoad(x, z));
}

// The ground object is made first because the later builders place their pieces by it. Roads also
// fill the graph that is handed back. Traffic has its own holder outside the "World" root, so it
// can be switched on separately.
BuiltWorld buildDrivingWorld(sb::Engine& engine, const SceneLayout& layout, PropKit& kit) {
  const WorldLayout& w = layout.world;
  BuiltWorld out;
  out.roads = std::make_shared<sb::RoadGraph>();
  out.ground = std::make_shared<GroundHeight>(w);
  buildLighting(engine, layout.lighting);
  auto root = sb::build::object(engine, "World");
  if (w.terrain)
    buildTerrain(engine, w, *out.ground, &root.object());
  else
    buildFlatGround(engine, w, kit, &root.object());
  buildRoads(engine, w, *out.ground, kit, &root.object(), *out.roads);
  buildBlocks(engine, w, *out.ground, kit, &root.object(), layout.lighting.night);
  buildStreetLights(engine, w, layout.lighting, *out.ground, &root.object());
  dressWorld(engine, w, *out.ground, &root.object());
  buildEdgeBarrier(engine, w, *out.ground, kit, &root.object());
  // Every ground of ours lies at 0 m or above.
  root.add<FallGuard>().floorHeight = -kFallDepth;
  buildWalkingSurface(engine, w, *out.ground);
  buildTraffic(engine, w, *out.ground, out);
  return out;
}

}  // namespace game
