// Terrain and water as grids of flat faces.
#include "art/terrain_model.h"

#include <algorithm>
#include <cmath>

#include "art/kit_cache.h"
#include "art/mesh_builder.h"

namespace art {

namespace {

/// A repeatable value in 0..1 for a grid cell.
float hash01(int x, int z, std::uint32_t seed) {
  // The casts come before the products because unsigned overflow wraps, while signed overflow
  // would be undefined.
  std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(z) * 19349663u ^
                    seed * 83492791u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xffffu) / 65535.f;
}

Color groundColour(const TerrainModelDef& d, Vector3 normal, int cx, int cz) {
  // Needs a unit normal: level ground gives 0 and a 45 degree face about 0.29.
  const float slope = 1 - normal.y;
  // Patches of a few cells share a tone, so the grass reads as fields, not noise.
  const float patch = hash01(cx / 3, cz / 3, d.seed) * 0.7f + hash01(cx, cz, d.seed) * 0.3f;
  // The two weights above add up to 1, so patch stays in 0..1 and tone within patchwork of 1: 0.9
  // to 1.1 for a patchwork of 0.1.
  const float tone = 1 + d.patchwork * (2 * patch - 1);
  Color c{d.grass.r * tone, d.grass.g * tone, d.grass.b * tone, 1};
  // Dirt begins at slope 0.06 (about 20 degrees) and is full at 0.18 (35). Rock then goes over it
  // from 0.25 (41) to 0.40 (53), so the order matters. Level ground hands lerp a weight of -0.5.
  c = sb::lerp(c, d.dirt, (slope - 0.06f) / 0.12f);
  return sb::lerp(c, d.rock, (slope - 0.25f) / 0.15f);
}

}  // namespace

std::shared_ptr<sb::Mesh> terrainMesh(const TerrainModelDef& d) {
  MeshBuilder b;
  // At least two samples a side, as cell divides by n - 1. The default 65 samples over 400 m make
  // 64 cells of 6.25 m.
  const int n = std::max(d.resolution, 2);
  const float cell = d.size / static_cast<float>(n - 1);
  std::vector<Vector3> p(static_cast<std::size_t>(n) * n);
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) {
      const float x = c * cell, z = r * cell;
      p[static_cast<std::size_t>(r) * n + c] = {x, d.height ? d.height(x, z) : 0, z};
    }
  auto at = [&](int r, int c) { return p[static_cast<std::size_t>(r) * n + c]; };
  for (int r = 0; r + 1 < n; ++r)
    for (int c = 0; c + 1 < n; ++c) {
      const Vector3 a = at(r, c), bb = at(r, c + 1), cc = at(r + 1, c + 1), dd = at(r + 1, c);
      for (const auto& tri : {std::vector<Vector3>{a, bb, cc}, std::vector<Vector3>{a, cc, dd}}) {
        // With +x and +z as the triangle's directions the cross product points down, hence the
        // minus. This normal serves the colour alone; the face is given plain up.
        Vector3 normal = -sb::cross(tri[1] - tri[0], tri[2] - tri[0]);
        if (normal.y < 0) normal = -normal;
        b.face(tri, Vector3::up(), groundColour(d, normal.normalized(), c, r));
      }
    }
  return b.build("Terrain");
}

std::shared_ptr<sb::Mesh> waterMesh(const WaterModelDef& d) {
  return cachedMesh("water" + keyOf(d.size.x) + keyOf(d.size.y) + keyOf(d.cell) + keyOf(d.deep), [&] {
    MeshBuilder b;
    const int nx = std::max(1, static_cast<int>(d.size.x / d.cell)),
              nz = std::max(1, static_cast<int>(d.size.y / d.cell));
    // The cell size is stretched to fill the surface exactly: 21 m at a cell of 2 gives 10 cells
    // of 2.1 m.
    const float sx = d.size.x / static_cast<float>(nx), sz = d.size.y / static_cast<float>(nz);
    const float x0 = -d.size.x / 2, z0 = -d.size.y / 2;
    // Ripples: a small height per grid point, so neighbouring facets catch the light differently.
    auto y = [&](int i, int k) {
      // The rim stays flat at 0 to make a straight edge under the bank. Inner ripples reach 0.04
      // at most, below the bank's 0.05.
      if (i == 0 || k == 0 || i == nx || k == nz) return 0.f;
      return 0.04f * std::sin(static_cast<float>(i) * 1.7f + static_cast<float>(k) * 0.9f);
    };
    for (int i = 0; i < nx; ++i)
      for (int k = 0; k < nz; ++k) {
        auto v = [&](int a, int c) { return Vector3{x0 + a * sx, y(a, c), z0 + c * sz}; };
        // The minimum counts cells to the nearest side, so just the outermost ring gets 1. That
        // ring is 65 to 100 percent shallow, the inside 0 to 35.
        const float edge = std::min({i, k, nx - 1 - i, nz - 1 - k}) == 0 ? 1.f : 0.f;
        const Color c = sb::lerp(d.deep, d.shallow, 0.35f * hash01(i, k, 7) + 0.65f * edge);
        b.face({v(i, k), v(i + 1, k), v(i + 1, k + 1)}, Vector3::up(), c);
        b.face({v(i, k), v(i + 1, k + 1), v(i, k + 1)}, Vector3::up(), c);
      }
    // A bank just above the water all round; its inner edge meets the surface's rim.
    const float bank = std::max(0.8f, std::min(d.size.x, d.size.y) * 0.06f), lift = 0.05f;
    const float hx = d.size.x / 2, hz = d.size.y / 2;
    // The four bank faces are trapezoids meeting along the corner diagonals, so they neither
    // overlap nor leave gaps.
    b.face({{-hx - bank, lift, -hz - bank}, {hx + bank, lift, -hz - bank}, {hx, lift, -hz}, {-hx, lift, -hz}},
           Vector3::up(), d.shore);
    b.face({{hx + bank, lift, -hz - bank}, {hx + bank, lift, hz + bank}, {hx, lift, hz}, {hx, lift, -hz}},
           Vector3::up(), d.shore);
    b.face({{hx + bank, lift, hz + bank}, {-hx - bank, lift, hz + bank}, {-hx, lift, hz}, {hx, lift, hz}},
           Vector3::up(), d.shore);
    b.face({{-hx - bank, lift, hz + bank}, {-hx - bank, lift, -hz - bank}, {-hx, lift, -hz}, {-hx, lift, hz}},
           Vector3::up(), d.shore);
    return b.build("Water");
  });
}

}  // namespace art
