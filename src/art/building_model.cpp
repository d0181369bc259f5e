// Facades laid out storey by storey on each of a building's four sides.
#include "art/building_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "art/kit_cache.h"
#include "art/mesh_builder.h"
#include "platform/core/builder.h"
#include "platform/render/renderer.h"

namespace art {

namespace {

/// How a building's windows are laid out: size (m) and height of the sill above each floor (m).
struct WindowStyle {
  float width, height, sill;
  bool ribbon;
};
const std::array<WindowStyle, 3> kStyles{{{1.4f, 1.6f, 0.9f, false},  // flats
                                          {1.0f, 2.0f, 0.7f, false},  // tall town-house windows
                                          {0, 1.7f, 0.8f, true}}};    // offices in bands
constexpr float kBay = 3;                                             ///< m between window centres
constexpr float kHouseBay = 2.1f;                                     ///< m, the same on a house
constexpr float kStandOff = 0.03f;                                    ///< m the panes sit outside the wall
constexpr float kLitShare = 0.45f;                                    ///< of windows lit at night

const std::array<Color, 5> kAwnings{{{0.8f, 0.2f, 0.2f, 1},
                                     {0.15f, 0.45f, 0.3f, 1},
                                     {0.2f, 0.35f, 0.7f, 1},
                                     {0.9f, 0.6f, 0.15f, 1},
                                     {0.5f, 0.25f, 0.5f, 1}}};
const std::array<Color, 3> kRoofs{{{0.55f, 0.22f, 0.16f, 1}, {0.3f, 0.3f, 0.33f, 1}, {0.42f, 0.3f, 0.2f, 1}}};

float hash01(std::uint32_t a, std::uint32_t b) {
  std::uint32_t h = a * 2654435761u ^ (b + 0x9e3779b9u) * 40503u;
  h ^= h >> 15;
  h *= 0x2c1b3c6du;
  h ^= h >> 12;
  return static_cast<float>(h & 0xffffu) / 65535.f;
}

Color shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

std::string keyOf(const BuildingModelDef& d) {
  return art::keyOf(d.size.x) + art::keyOf(d.size.y) + art::keyOf(d.size.z) + art::keyOf(d.wall) +
         std::to_string(d.seed) + (d.night ? "n" : "d");
}

/// One side of the building: where it is and which way is along it.
struct Side {
  Vector3 normal, along;
  float length, offset;  ///< m along the side, and from the centre to the wall
};

std::vector<Side> sidesOf(Vector3 size) {
  return {{{0, 0, 1}, {1, 0, 0}, size.x, size.z / 2},
          {{0, 0, -1}, {-1, 0, 0}, size.x, size.z / 2},
          {{1, 0, 0}, {0, 0, -1}, size.z, size.x / 2},
          {{-1, 0, 0}, {0, 0, 1}, size.z, size.x / 2}};
}

bool isHouse(const BuildingModelDef& d) { return d.size.y < kHouseHeight; }

/// A flat pane on a side, centred `u` along it, from height y0 to y1.
void pane(MeshBuilder& b, const Side& s, float u, float width, float y0, float y1, Color c) {
  const Vector3 base = s.normal * (s.offset + kStandOff) + s.along * u;
  const Vector3 half = s.along * (width / 2);
  b.face({base - half + Vector3{0, y0, 0}, base + half + Vector3{0, y0, 0}, base + half + Vector3{0, y1, 0},
          base - half + Vector3{0, y1, 0}},
         s.normal, c);
}

}  // namespace

std::shared_ptr<sb::Mesh> buildingMesh(const BuildingModelDef& d) {
  return cachedMesh("building" + keyOf(d), [&] {
    MeshBuilder b;
    const Vector3 s = d.size;
    const Color trim = shade(d.wall, 0.75f), light = sb::lerp(d.wall, Color::white(), 0.35f);
    const Color door{0.3f, 0.2f, 0.14f, 1};
    b.box({0, s.y / 2, 0}, s, d.wall);
    b.box({0, 0.25f, 0}, {s.x + 0.16f, 0.5f, s.z + 0.16f}, trim);
    if (isHouse(d)) {
      // A pitched roof along the longer side, with a chimney.
      const bool alongX = s.x >= s.z;
      const float span = alongX ? s.z : s.x, run = alongX ? s.x : s.z, rise = std::min(span * 0.4f, 2.5f);
      auto ring = [&](float at) {
        std::vector<Vector3> pts{
            {-span / 2 - 0.3f, s.y, at}, {span / 2 + 0.3f, s.y, at}, {0, s.y + rise, at}};
        if (alongX)
          for (Vector3& p : pts) p = {p.z, p.y, p.x};
        return pts;
      };
      const Color roof = kRoofs[d.seed % kRoofs.size()];
      b.loft({ring(-run / 2 - 0.3f), ring(run / 2 + 0.3f)}, roof);
      b.box({s.x * 0.25f, s.y + rise * 0.6f, s.z * 0.2f}, {0.5f, rise * 1.1f, 0.5f}, trim);
      b.box({0, 1.05f, s.z / 2 + 0.04f}, {1, 2.1f, 0.1f}, door);
      b.box({0, 2.2f, s.z / 2 + 0.25f}, {1.6f, 0.08f, 0.5f}, trim);
      return b.build("Facade");
    }
    // Ledges between storeys and a cornice on top.
    for (float y = kStorey; y < s.y - 1; y += kStorey)
      b.box({0, y, 0}, {s.x + 0.12f, 0.14f, s.z + 0.12f}, light);
    b.box({0, s.y + 0.2f, 0}, {s.x + 0.4f, 0.4f, s.z + 0.4f}, trim);
    // Roof plant: a stair housing and a cooling unit, placed by the seed.
    const float hx = s.x * (0.15f + 0.2f * hash01(d.seed, 1)), hz = s.z * (0.1f - 0.25f * hash01(d.seed, 2));
    b.box({hx, s.y + 1.2f, hz}, {3, 2.4f, 3}, light);
    b.box({-hx * 0.8f, s.y + 0.6f, -hz - 2}, {2, 1.2f, 1.4f}, {0.6f, 0.62f, 0.64f, 1});
    // At street level: a door in the middle of each side and a striped awning over the shop fronts.
    int i = 0;
    for (const Side& side : sidesOf(s)) {
      const Color awning = kAwnings[(d.seed + static_cast<std::uint32_t>(i++)) % kAwnings.size()];
      const Vector3 out = side.normal * side.offset;
      const Vector3 n = side.normal, a = side.along;
      b.box(out + n * 0.05f + Vector3{0, 1.15f, 0},
            {std::fabs(n.x) * 0.1f + std::fabs(a.x) * 1.3f, 2.3f,
             std::fabs(n.z) * 0.1f + std::fabs(a.z) * 1.3f},
            door);
      const Vector3 a0 = out + Vector3{0, 3.0f, 0}, a1 = out + side.normal * 1.2f + Vector3{0, 2.6f, 0};
      const Vector3 half = side.along * (side.length / 2 - 0.4f);
      b.slab({a0 - half, a0 + half, a1 + half, a1 - half}, Vector3{0, 1, 0} + side.normal * 0.3f, 0.06f,
             awning);
    }
    return b.build("Facade");
  });
}

std::shared_ptr<sb::Mesh> buildingWindowsMesh(const BuildingModelDef& d) {
  return cachedMesh("buildingWindows" + keyOf(d), [&] {
    MeshBuilder b;
    const Color day{0.22f, 0.32f, 0.42f, 1}, dark{0.07f, 0.09f, 0.13f, 1}, lit{1, 0.82f, 0.5f, 1};
    std::uint32_t n = 0;
    auto colour = [&]() {
      const float h = hash01(d.seed, n++);
      if (!d.night) return sb::lerp(day, Color{0.35f, 0.47f, 0.58f, 1}, h);
      return h < kLitShare ? sb::lerp(lit, Color{1, 0.95f, 0.75f, 1}, h * 2) : dark;
    };
    const bool house = isHouse(d);
    const int floors = std::max(1, static_cast<int>(d.size.y / kStorey));
    const WindowStyle style = house ? kStyles[0] : kStyles[d.seed % kStyles.size()];
    for (const Side& side : sidesOf(d.size)) {
      const int bays = std::max(1, static_cast<int>((side.length - 1) / (house ? kHouseBay : kBay)));
      const float pitch = side.length / static_cast<float>(bays);
      for (int f = house ? 0 : 1; f < floors; ++f) {
        const float y0 = static_cast<float>(f) * kStorey + style.sill;
        if (style.ribbon) {
          // Offices: one band of glass along the whole storey.
          pane(b, side, 0, side.length - 1, y0, y0 + style.height, colour());
          continue;
        }
        for (int k = 0; k < bays; ++k) {
          const float u = -side.length / 2 + pitch * (static_cast<float>(k) + 0.5f);
          // A house's front door takes the middle bay of the ground floor.
          if (house && f == 0 && side.normal.z > 0.5f && std::fabs(u) < 1.2f) continue;
          pane(b, side, u, std::min(style.width, pitch - 0.5f), y0, y0 + style.height, colour());
        }
      }
      if (house) continue;
      // Shop windows either side of the door.
      const float w = side.length / 2 - 1.6f;
      if (w > 0.8f)
        for (float dir : {-1.f, 1.f}) pane(b, side, dir * (0.9f + w / 2), w - 0.3f, 0.6f, 2.6f, colour());
    }
    return b.build("Windows");
  });
}

void createBuilding(sb::Engine& engine, sb::Object& parent, const BuildingModelDef& def,
                    sb::Vector3 position) {
  if (!def.night) {
    // By day the panes share the walls' material: one mesh, one draw.
    auto whole = cachedMesh("buildingWhole" + keyOf(def), [&] {
      MeshBuilder b;
      b.append(*buildingMesh(def));
      b.append(*buildingWindowsMesh(def));
      return b.build("Facade");
    });
    cancelParentScale(
        meshObject(engine, &parent, "Facade", whole, vertexColourMaterial(), position).object());
    return;
  }
  cancelParentScale(
      meshObject(engine, &parent, "Facade", buildingMesh(def), vertexColourMaterial(), position).object());
  auto& windows = meshObject(engine, &parent, "Windows", buildingWindowsMesh(def), glowMaterial(), position);
  cancelParentScale(windows.object());
  windows.castShadows = false;
}

}  // namespace art
