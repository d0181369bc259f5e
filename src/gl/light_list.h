// Many small lights kept cheap: the scene's point and spot lights binned into a grid of ground cells, so
// that each pixel is shaded by the few lights that can reach it; and the test whether a draw needs any.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/render/bounds.h"

namespace sb {
class Light;
}

namespace gl {

/// Lights counted for one draw by pickLights, at most.
inline constexpr int kMaxLightsPerDraw = 8;
/// Side of a light-grid cell on the ground, units.
inline constexpr float kLightCellSize = 6;
/// Lights listed per cell at most: what one pixel is shaded with.
inline constexpr int kLightsPerCell = 4;
/// Local lights a scene can have in the grid (the shader's uniform arrays).
inline constexpr int kMaxSceneLights = 64;
/// An empty slot of a cell.
inline constexpr std::uint8_t kNoLight = 255;
/// Cells across the grid at most, each way (lights spread wider get bigger cells).
inline constexpr int kMaxGridCells = 128;
/// Inner edge of a spot light's soft rim, as a share of its half angle (1: a hard edge).
inline constexpr float kSpotInnerShare = 0.7f;

/// A point or spot light as the shader takes it.
struct LocalLight {
  sb::Vector3 position;
  sb::Vector3 direction;   ///< spot lights: where the cone points
  sb::Color color;         ///< linear colour times intensity
  float range = 10;        ///< units
  float cosOuter = -2;     ///< cosine of the cone's half angle; below -1 for a point light
  float cosInner = -2;     ///< cosine where the rim starts to fade
  int cullingMask = ~0;    ///< bit per object layer lit
};

/// A light record of the scene's lights; false for directional or dark ones.
bool toLocalLight(const sb::Light& light, LocalLight& out);

struct LightPick {
  int count = 0;
  std::array<int, kMaxLightsPerDraw> index{};
};

/// Up to kMaxLightsPerDraw of `lights` that reach `bounds` (sphere touching the box; a spot's cone facing
/// it) and light `layer`, those nearest the box and the eye first.
LightPick pickLights(const std::vector<LocalLight>& lights, const sb::Bounds& bounds, sb::Vector3 eye, int layer);

/// The scene's lights by ground cell: each (x, z) cell lists, nearest first, the lights whose reach
/// touches the column of space above it (a spot's cone facing it).
struct LightGrid {
  sb::Vector2 origin;  ///< world (x, z) of cell (0, 0)'s low corner
  float cellSize = kLightCellSize;
  int width = 0, depth = 0;
  /// kLightsPerCell light indices per cell, rows of x for increasing z; kNoLight where unused.
  std::vector<std::uint8_t> cells;

  /// Over the first kMaxSceneLights of `lights`; an empty grid when there are none.
  static LightGrid build(const std::vector<LocalLight>& lights);
  bool empty() const { return cells.empty(); }
  /// The cell's kLightsPerCell slots, or null outside the grid.
  const std::uint8_t* cell(int x, int z) const;
  /// The slots of the cell holding world point (x, z), or null.
  const std::uint8_t* cellAt(float x, float z) const;
};

}  // namespace gl
