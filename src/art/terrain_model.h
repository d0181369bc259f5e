// Ground meshes: a faceted terrain coloured grass, dirt and rock by slope, and a rippled water surface.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/math/color.h"
#include "platform/math/vector.h"

namespace sb {
class Mesh;
}

namespace art {

struct TerrainModelDef {
  int resolution = 65;  ///< samples per side
  float size = 400;     ///< m, side of the square, which starts at the origin and runs along +x and +z
  /// Metres above zero at (x, z) in the mesh's own space.
  std::function<float(float x, float z)> height;
  sb::Color grass{0.36f, 0.56f, 0.25f, 1};
  float patchwork = 0.1f;  ///< share by which fields are lighter or darker than `grass`
  sb::Color dirt{0.55f, 0.43f, 0.28f, 1};
  sb::Color rock{0.5f, 0.48f, 0.45f, 1};
  std::uint32_t seed = 1;  ///< varies the grass's patchwork
};

/// One flat-shaded triangle pair per cell, facing up; steeper faces turn from grass to dirt to rock.
std::shared_ptr<sb::Mesh> terrainMesh(const TerrainModelDef& def);

struct WaterModelDef {
  sb::Vector2 size{20, 20};  ///< m, x and z
  float cell = 2;            ///< m between ripples
  sb::Color deep{0.1f, 0.33f, 0.55f, 0.85f};
  sb::Color shallow{0.22f, 0.55f, 0.7f, 0.85f};
  sb::Color shore{0.45f, 0.38f, 0.26f, 1};
};

/// A water surface centred on the origin, faceted into gentle ripples, ringed by a muddy bank.
std::shared_ptr<sb::Mesh> waterMesh(const WaterModelDef& def);

}  // namespace art
