// The few point and spot lights that shade one draw, chosen on the CPU so that many small lights stay cheap.
#pragma once

#include <array>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/render/bounds.h"

namespace sb {
class Light;
}

namespace gl {

/// Point and spot lights a single draw is shaded with, at most.
inline constexpr int kMaxLightsPerDraw = 8;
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

}  // namespace gl
