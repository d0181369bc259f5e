// Lays the kit's street details and plants out over a world layout.
#include "scenes/world_dressing.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "art/kit_cache.h"
#include "art/mesh_builder.h"
#include "art/nature_model.h"
#include "art/road_model.h"
#include "art/street_props.h"
#include "platform/render/renderer.h"
#include "scenes/driving_world.h"

namespace game {

namespace {

// Turns a world layout into scenery. The entry point picks one of two paths: a layout with terrain
// gets scattered plants and rocks, and one without gets markings, kerbs, parks, traffic lights and
// a belt of trees. Both paths gather placements into lists or one mesh builder first and create
// the scene objects at the end, so the number of objects stays small however large the world is.
// Randomness comes from hashes of grid positions and salts rather than a running generator, so the
// same layout is dressed the same way on each load.
constexpr float kPavementTop = 0.15f;   ///< m, as the pavements are built
constexpr float kParkTreeSpacing = 9;   ///< m between park trees
constexpr float kHillCell = 16;         ///< m, one plant or rock at most per cell of the hills
constexpr float kHillShare = 0.4f;      ///< of hill cells that get one
constexpr float kRoadClearance = 1.4f;  ///< times the terrain's flat strip kept clear of plants
constexpr float kTownMargin = 8;        ///< m beyond the outer roads' kerbs before the woods start
constexpr float kBeltSpacing = 11;      ///< m between the woods' trees

// Mixes a grid position and a salt into a repeatable number from 0 to 1, both ends included. The
// same inputs give the same result, so callers change the salt when they need a second, unrelated
// number for the same cell.
float hash01(int x, int z, std::uint32_t salt) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(z) * 19349663u ^
                    salt * 83492791u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  // Keeps the low 16 bits, so there are 65536 possible values: 0 gives 0 and 65535 gives exactly
  // 1.
  return static_cast<float>(h & 0xffffu) / 65535.f;
}

/// The bytes of a plain struct list, as an exact cache key: equal keys are equal lists, bit for bit.
template <class T>
std::string bytesKey(const char* what, const std::vector<T>& items) {
  std::string key(what);
  key.push_back(':');
  key.append(reinterpret_cast<const char*>(items.data()), items.size() * sizeof(T));
  return key;
}

/// A scatter of plants as one mesh object. The mesh depends only on the placements, and each level load
/// of a scene lays out the same ones, so it is built once for them and shared after, as kit meshes are.
void scatter(sb::Engine& engine, sb::Object* parent, const std::string& name,
             const std::vector<art::Placement>& plants) {
  static_assert(sizeof(art::Placement) == 24, "placements are keyed bit for bit: no padding");
  auto mesh = art::cachedMesh(bytesKey(("Scatter " + name).c_str(), plants), [&] {
    art::MeshBuilder b;
    for (const art::Placement& p : plants) art::addPlant(b, p);
    return b.build(name);
  });
  art::meshObject(engine, parent, name, std::move(mesh), art::vertexColourMaterial());
}

/// One piece of street furniture where it stands; the town's set of them is built into one mesh.
struct Furniture {
  enum Kind : int { Fence, Bench, TrafficLight } kind;
  sb::Vector3 at;
  sb::Quaternion rotation;
  float length = 0;  ///< m, fences only
};

// Returns the shortest distance from a point to the roads' centre lines, or 1e9 when there are no
// roads.
float distanceToRoads(const WorldLayout& w, sb::Vector2 p) {
  float best = 1e9f;
  for (const Road& r : w.roads) {
    const sb::Vector2 d = r.to - r.from, q = p - r.from;
    const float len2 = sb::dot(d, d);
    // The nearest point is held between the road's ends. For a road from (0, 0) to (10, 0) and the
    // point (13, 4), t is 1.3 before the clamp and 1 after it, so the distance is 5. A road of
    // zero length is measured from its start, which avoids dividing by zero.
    const float t = len2 > 0 ? std::clamp(sb::dot(q, d) / len2, 0.f, 1.f) : 0;
    best = std::min(best, sb::distance(q, d * t));
  }
  return best;
}

void cityDetails(sb::Engine& engine, const WorldLayout& w, const GroundHeight& ground, sb::Object* parent) {
  art::RoadMarkingsDef marks;
  marks.width = w.roadWidth;
  for (const Road& r : w.roads) marks.roads.push_back({r.from, r.to});
  marks.ground = [&ground](float x, float z) { return ground.at(x, z); };
  art::meshObject(engine, parent, "RoadMarkings", art::roadMarkingsMesh(marks), art::vertexColourMaterial())
      .castShadows = false;

  art::KerbDef kerbs;
  kerbs.height = kPavementTop;
  for (const BoxZone& p : w.pavements) kerbs.pavements.push_back({p.at, {p.size.x, p.size.z}, p.yaw});
  art::meshObject(engine, parent, "Kerbs", art::kerbMesh(kerbs), art::vertexColourMaterial());

  // Parks: a ring of trees inside a picket fence, bushes between.
  std::vector<art::Placement> plants;
  std::vector<Furniture> furniture;
  std::uint32_t seed = 1;
  for (const BoxZone& park : w.parks) {
    const float hx = park.size.x / 2, hz = park.size.z / 2,
                y = ground.at(park.at.x, park.at.y) + kPavementTop;
    for (float x = -hx + 4; x <= hx - 4; x += kParkTreeSpacing)
      for (float z = -hz + 4; z <= hz - 4; z += kParkTreeSpacing) {
        const bool edge =
            x < -hx + 5 || x > hx - 5 - kParkTreeSpacing || z < -hz + 5 || z > hz - 5 - kParkTreeSpacing;
        const float j = hash01(static_cast<int>(x), static_cast<int>(z), ++seed);
        art::PlantKind kind = edge ? (j < 0.7f ? art::PlantKind::RoundTree : art::PlantKind::Conifer)
                                   : (j < 0.25f ? art::PlantKind::RoundTree : art::PlantKind::Bush);
        if (!edge && j > 0.6f) continue;
        plants.push_back({kind, {park.at.x + x + j * 2, y, park.at.y + z - j * 2}, 0.8f + 0.4f * j, seed});
      }
    for (int side = 0; side < 4; ++side) {
      const float along = side < 2 ? park.size.x - 1 : park.size.z - 1;
      const sb::Vector3 mid = side == 0   ? sb::Vector3{0, 0, hz - 0.5f}
                              : side == 1 ? sb::Vector3{0, 0, -hz + 0.5f}
                              : side == 2 ? sb::Vector3{hx - 0.5f, 0, 0}
                                          : sb::Vector3{-hx + 0.5f, 0, 0};
      // A gate gap in the middle of each side.
      for (float dir : {-1.f, 1.f}) {
        const float length = along / 2 - 1.5f;
        const sb::Vector3 at = mid + (side < 2 ? sb::Vector3{dir * (1.5f + length / 2), 0, 0}
                                               : sb::Vector3{0, 0, dir * (1.5f + length / 2)});
        furniture.push_back({Furniture::Fence, {park.at.x + at.x, y, park.at.y + at.z},
                             sb::Quaternion::euler(0, side < 2 ? 0.f : 90.f, 0), length});
      }
    }
    furniture.push_back({Furniture::Bench, {park.at.x, y, park.at.y - hz + 3}, sb::Quaternion::euler(0, 180, 0)});
  }

  // Traffic lights on a corner of every junction where three roads or more meet.
  std::map<std::pair<long, long>, std::vector<sb::Vector2>> junctions;
  for (const Road& r : w.roads) {
    junctions[{std::lround(r.from.x), std::lround(r.from.y)}].push_back((r.to - r.from).normalized());
    junctions[{std::lround(r.to.x), std::lround(r.to.y)}].push_back((r.from - r.to).normalized());
  }
  for (const auto& [key, ways] : junctions) {
    if (ways.size() < 3) continue;
    const sb::Vector2 at{static_cast<float>(key.first), static_cast<float>(key.second)};
    const sb::Vector2 way = ways.front(), side{way.y, -way.x};
    const sb::Vector2 corner = at + way * (w.roadWidth / 2 + 1) + side * (w.roadWidth / 2 + 0.8f);
    // Facing traffic that comes up that road towards the junction.
    const float yaw = std::atan2(way.x, way.y) * 57.29578f;
    furniture.push_back({Furniture::TrafficLight, {corner.x, ground.at(corner.x, corner.y) + kPavementTop, corner.y},
                         sb::Quaternion::euler(0, yaw, 0)});
  }
  // A belt of woods round the town, between the outer roads and the world's edge.
  sb::Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  for (const Road& r : w.roads)
    lo = sb::min(lo, sb::min(r.from, r.to)), hi = sb::max(hi, sb::max(r.from, r.to));
  const float inner = w.roadWidth / 2 + kTownMargin, edge = w.size / 2 - 4;
  for (float x = -edge; x <= edge; x += kBeltSpacing)
    for (float z = -edge; z <= edge; z += kBeltSpacing) {
      const bool inside = x > lo.x - inner && x < hi.x + inner && z > lo.y - inner && z < hi.y + inner;
      const float j = hash01(static_cast<int>(x), static_cast<int>(z), 99);
      if (inside || j > 0.6f) continue;
      const sb::Vector2 at{x + (j - 0.3f) * 8,
                           z + (hash01(static_cast<int>(z), static_cast<int>(x), 7) - 0.5f) * 8};
      plants.push_back({j < 0.3f ? art::PlantKind::Conifer : art::PlantKind::RoundTree, ground.onGround(at),
                        0.9f + j * 0.6f,
                        static_cast<std::uint32_t>(static_cast<int>(x) * 31 + static_cast<int>(z))});
    }
  static_assert(sizeof(Furniture) == 9 * 4, "furniture is keyed bit for bit: no padding");
  auto furnitureMesh = art::cachedMesh(bytesKey("StreetFurniture", furniture), [&] {
    art::MeshBuilder b;
    for (const Furniture& f : furniture) {
      b.place(f.at, f.rotation);
      switch (f.kind) {
        case Furniture::Fence: art::addFence(b, f.length); break;
        case Furniture::Bench: art::addBench(b); break;
        case Furniture::TrafficLight: art::addTrafficLight(b); break;
      }
    }
    b.resetPlacement();
    return b.empty() ? nullptr : b.build("StreetFurniture");
  });
  if (furnitureMesh)
    art::meshObject(engine, parent, "StreetFurniture", std::move(furnitureMesh), art::vertexColourMaterial());
  if (!plants.empty()) scatter(engine, parent, "Parks", plants);
}

void hillDetails(sb::Engine& engine, const WorldLayout& w, const GroundHeight& ground, sb::Object* parent) {
  std::vector<art::Placement> plants;
  const int cells = static_cast<int>(w.size / kHillCell);
  const float clear = w.terrain->flatten * kRoadClearance;
  for (int i = 0; i < cells; ++i)
    for (int k = 0; k < cells; ++k) {
      const std::uint32_t salt = static_cast<std::uint32_t>(w.terrain->seed);
      if (hash01(i, k, salt) > kHillShare) continue;
      const float jx = hash01(i, k, salt + 1), jz = hash01(i, k, salt + 2), pick = hash01(i, k, salt + 3);
      const sb::Vector2 at{-w.size / 2 + (static_cast<float>(i) + jx) * kHillCell,
                           -w.size / 2 + (static_cast<float>(k) + jz) * kHillCell};
      const float d = distanceToRoads(w, at);
      if (d < clear * (pick < 0.2f ? 0.6f : 1.f)) continue;
      const art::PlantKind kind = pick < 0.2f    ? art::PlantKind::Rock
                                  : pick < 0.55f ? art::PlantKind::Conifer
                                  : pick < 0.8f  ? art::PlantKind::RoundTree
                                                 : art::PlantKind::Bush;
      const float size = kind == art::PlantKind::Rock ? 0.8f + 2 * jx : 0.8f + 0.5f * jz;
      plants.push_back({kind, ground.onGround(at, -0.1f), size, static_cast<std::uint32_t>(i * 977 + k)});
    }
  if (!plants.empty()) scatter(engine, parent, "HillPlants", plants);
}

}  // namespace

void dressWorld(sb::Engine& engine, const WorldLayout& world, const GroundHeight& ground,
                sb::Object* parent) {
  // The two paths exclude each other: a world with terrain gets no markings, kerbs or parks from
  // here.
  if (world.terrain)
    hillDetails(engine, world, ground, parent);
  else
    cityDetails(engine, world, ground, parent);
}

}  // namespace game
