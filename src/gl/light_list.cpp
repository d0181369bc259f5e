// Light choice per draw: a sphere and cone test against the draw's box, then a ranking by nearness.
#include "gl/light_list.h"

#include <algorithm>
#include <cmath>

#include "platform/core/object.h"
#include "platform/render/light.h"

namespace gl {

namespace {

// Turns scene lights into shader records and decides which of them matter where. toLocalLight
// filters and converts; its records then feed either pickLights, which ranks the lights reaching
// one box, or LightGrid::build, which lists the nearest few per ground cell. Both use the same two
// tests, distance to a box and then cone against its bounding sphere, and both refer to lights by
// index, so results hold only for the list they were made from.
constexpr float kDegToRad = 3.14159265f / 180.f;
/// Weight of the distance to the eye against the distance to the draw's box when ranking lights.
constexpr float kEyeWeight = 0.5f;

/// The renderer's sRGB curve: a gamma of 2.
float toLinear(float c) { return std::max(c, 0.f) * std::max(c, 0.f); }

// Clamping the point into the box gives the box's nearest point: x = 10 against -2..2 gives 2, a
// distance of 8 along that axis. A point inside gives 0.
float distanceToBox(sb::Vector3 p, const sb::Bounds& b) {
  const sb::Vector3 lo = b.min(), hi = b.max();
  const sb::Vector3 q{std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y), std::clamp(p.z, lo.z, hi.z)};
  return sb::distance(p, q);
}

/// Whether a sphere touches a cone from `apex` along `dir` of half angle with cosine `cosA`.
bool coneTouchesSphere(sb::Vector3 apex, sb::Vector3 dir, float cosA, sb::Vector3 centre, float radius) {
  // The floor keeps the division below finite for a cone of almost no width.
  const float sinA = std::sqrt(std::max(1 - cosA * cosA, 1e-6f));
  // Moving the apex back pushes the cone's side outward by the radius, so testing the centre alone
  // suffices: at a half angle of 30 degrees and radius 1 it moves back 2.
  const sb::Vector3 u = apex - dir * (radius / sinA);
  sb::Vector3 d = centre - u;
  if (sb::dot(dir, d) < d.magnitude() * cosA) return false;
  d = centre - apex;
  // Behind the apex the widened cone reaches too far; there the apex is the cone's nearest point,
  // so plain distance decides.
  if (-sb::dot(dir, d) >= d.magnitude() * sinA) return d.magnitude() <= radius;
  return true;
}

}  // namespace

// When it returns false, the output record is left untouched.
bool toLocalLight(const sb::Light& l, LocalLight& out) {
  if (l.type == sb::LightType::Directional || l.intensity <= 0 || l.range <= 0) return false;
  const sb::Transform& t = l.object().transform();
  out.position = t.position();
  out.direction = t.forward().normalized();
  out.color = {toLinear(l.color.r) * l.intensity, toLinear(l.color.g) * l.intensity,
               toLinear(l.color.b) * l.intensity, 1};
  out.range = l.range;
  out.cullingMask = l.cullingMask;
  if (l.type == sb::LightType::Spot) {
    // spotAngle is the full angle. 60 degrees give a half angle of 30, so cosOuter is about 0.866,
    // and the rim starts at 21 degrees with cosInner about 0.934.
    const float half = std::clamp(l.spotAngle, 1.f, 179.f) * 0.5f * kDegToRad;
    out.cosOuter = std::cos(half);
    out.cosInner = std::cos(half * kSpotInnerShare);
  } else {
    // No cosine is below -1, so the test cosOuter >= -1 elsewhere picks out spot lights.
    out.cosOuter = out.cosInner = -2;
  }
  return true;
}

LightPick pickLights(const std::vector<LocalLight>& lights, const sb::Bounds& bounds, sb::Vector3 eye, int layer) {
  struct Ranked {
    float score;
    int index;
  };
  std::vector<Ranked> ranked;
  const float radius = bounds.extents.magnitude();
  for (int i = 0; i < static_cast<int>(lights.size()); ++i) {
    const LocalLight& l = lights[static_cast<std::size_t>(i)];
    // A layer outside 0..31 skips the mask test, so lights of any mask are considered.
    if (layer >= 0 && layer < 32 && ((l.cullingMask >> layer) & 1) == 0) continue;
    const float toBox = distanceToBox(l.position, bounds);
    if (toBox > l.range) continue;
    // A light inside the box reaches it wherever it points, so the cone test is skipped at
    // distance 0.
    if (l.cosOuter >= -1 && toBox > 0 && !coneTouchesSphere(l.position, l.direction, l.cosOuter, bounds.center, radius))
      continue;
    // Lower is better: 2 from the box and 10 from the eye scores 7, losing to 4 and 4, which
    // scores 6.
    ranked.push_back({toBox + kEyeWeight * sb::distance(l.position, eye), i});
  }
  // Equal scores fall back to the index, because std::sort doesn't preserve order and the choice
  // would otherwise be unspecified.
  std::sort(ranked.begin(), ranked.end(),
            [](const Ranked& a, const Ranked& b) { return a.score != b.score ? a.score < b.score : a.index < b.index; });
  LightPick pick;
  pick.count = std::min<int>(static_cast<int>(ranked.size()), kMaxLightsPerDraw);
  for (int i = 0; i < pick.count; ++i) pick.index[static_cast<std::size_t>(i)] = ranked[static_cast<std::size_t>(i)].index;
  return pick;
}

LightGrid LightGrid::build(const std::vector<LocalLight>& all) {
  LightGrid g;
  const int count = std::min<int>(static_cast<int>(all.size()), kMaxSceneLights);
  if (count == 0) return g;
  float x0 = 1e30f, z0 = 1e30f, x1 = -1e30f, z1 = -1e30f;
  for (int i = 0; i < count; ++i) {
    const LocalLight& l = all[static_cast<std::size_t>(i)];
    x0 = std::min(x0, l.position.x - l.range), x1 = std::max(x1, l.position.x + l.range);
    z0 = std::min(z0, l.position.z - l.range), z1 = std::max(z1, l.position.z + l.range);
  }
  // Cells grow when the lights spread wide: 1280 units give cells of 10, while 100 units keep 6
  // and need 17 cells.
  g.cellSize = std::max({kLightCellSize, (x1 - x0) / kMaxGridCells, (z1 - z0) / kMaxGridCells});
  // The origin is a 2D vector, so its y holds world z from here on.
  g.origin = {x0, z0};
  g.width = std::max(1, static_cast<int>(std::ceil((x1 - x0) / g.cellSize)));
  g.depth = std::max(1, static_cast<int>(std::ceil((z1 - z0) / g.cellSize)));
  g.cells.assign(static_cast<std::size_t>(g.width * g.depth * kLightsPerCell), kNoLight);
  // Per cell, the candidates with their distance, the nearest kept.
  std::vector<float> nearness(g.cells.size(), 0);
  const float half = g.cellSize / 2;
  for (int i = 0; i < count; ++i) {
    const LocalLight& l = all[static_cast<std::size_t>(i)];
    const int cx0 = std::max(0, static_cast<int>((l.position.x - l.range - g.origin.x) / g.cellSize));
    // The far edge of the outermost light falls on the index one past the end, for example 12 / 6
    // = 2 in a grid two cells wide, hence the clamp.
    const int cx1 = std::min(g.width - 1, static_cast<int>((l.position.x + l.range - g.origin.x) / g.cellSize));
    const int cz0 = std::max(0, static_cast<int>((l.position.z - l.range - g.origin.y) / g.cellSize));
    const int cz1 = std::min(g.depth - 1, static_cast<int>((l.position.z + l.range - g.origin.y) / g.cellSize));
    for (int z = cz0; z <= cz1; ++z)
      for (int x = cx0; x <= cx1; ++x) {
        const float cx = g.origin.x + (static_cast<float>(x) + 0.5f) * g.cellSize;
        const float cz = g.origin.y + (static_cast<float>(z) + 0.5f) * g.cellSize;
        // The column over the cell, as tall as the light's reach.
        const sb::Bounds column{{cx, l.position.y, cz}, {half, l.range, half}};
        // The column is centred on the light's height, so this is purely the horizontal distance
        // to the cell.
        const float toColumn = distanceToBox(l.position, column);
        if (toColumn > l.range) continue;
        if (l.cosOuter >= -1 && toColumn > 0 &&
            !coneTouchesSphere(l.position, l.direction, l.cosOuter, column.center, column.extents.magnitude()))
          continue;
        // Measured in shares of the light's range: 6 away with range 12 (0.5) ranks before 4 away
        // with range 5 (0.8).
        const float d = std::hypot(cx - l.position.x, cz - l.position.z) / l.range;
        const std::size_t base = static_cast<std::size_t>((z * g.width + x) * kLightsPerCell);
        // Insertion into the cell's short list, nearest (relative to reach) first.
        int slot = kLightsPerCell;
        // Used slots come first, so the first empty one ends the list. On a tie the light added
        // earlier keeps its place.
        for (int k = 0; k < kLightsPerCell; ++k)
          if (g.cells[base + static_cast<std::size_t>(k)] == kNoLight || d < nearness[base + static_cast<std::size_t>(k)]) {
            slot = k;
            break;
          }
        if (slot == kLightsPerCell) continue;
        // Shifts from the back so nothing is overwritten early; in a full cell the last light
        // drops out. Adding 0.55 to 0.2, 0.5, 0.6, 0.9 leaves 0.2, 0.5, 0.55, 0.6.
        for (int k = kLightsPerCell - 1; k > slot; --k) {
          g.cells[base + static_cast<std::size_t>(k)] = g.cells[base + static_cast<std::size_t>(k - 1)];
          nearness[base + static_cast<std::size_t>(k)] = nearness[base + static_cast<std::size_t>(k - 1)];
        }
        g.cells[base + static_cast<std::size_t>(slot)] = static_cast<std::uint8_t>(i);
        nearness[base + static_cast<std::size_t>(slot)] = d;
      }
  }
  return g;
}

// The pointer leads into the cells vector and is valid only while that stays unchanged. In a grid
// 10 wide, cell (2, 1) starts at (10 + 2) * 4 = 48.
const std::uint8_t* LightGrid::cell(int x, int z) const {
  if (x < 0 || z < 0 || x >= width || z >= depth) return nullptr;
  return cells.data() + static_cast<std::size_t>((z * width + x) * kLightsPerCell);
}

const std::uint8_t* LightGrid::cellAt(float x, float z) const {
  // A plain cast would round -0.2 to cell 0; floor gives -1, which cell rejects. An empty grid has
  // width 0 and so yields null everywhere.
  return cell(static_cast<int>(std::floor((x - origin.x) / cellSize)), static_cast<int>(std::floor((z - origin.y) / cellSize)));
}

}  // namespace gl
