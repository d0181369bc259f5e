// Light choice per draw: a sphere and cone test against the draw's box, then a ranking by nearness.
#include "gl/light_list.h"

#include <algorithm>
#include <cmath>

#include "platform/core/object.h"
#include "platform/render/light.h"

namespace gl {

namespace {

constexpr float kDegToRad = 3.14159265f / 180.f;
/// Weight of the distance to the eye against the distance to the draw's box when ranking lights.
constexpr float kEyeWeight = 0.5f;

/// The renderer's sRGB curve: a gamma of 2.
float toLinear(float c) { return std::max(c, 0.f) * std::max(c, 0.f); }

float distanceToBox(sb::Vector3 p, const sb::Bounds& b) {
  const sb::Vector3 lo = b.min(), hi = b.max();
  const sb::Vector3 q{std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y), std::clamp(p.z, lo.z, hi.z)};
  return sb::distance(p, q);
}

/// Whether a sphere touches a cone from `apex` along `dir` of half angle with cosine `cosA`.
bool coneTouchesSphere(sb::Vector3 apex, sb::Vector3 dir, float cosA, sb::Vector3 centre, float radius) {
  const float sinA = std::sqrt(std::max(1 - cosA * cosA, 1e-6f));
  const sb::Vector3 u = apex - dir * (radius / sinA);
  sb::Vector3 d = centre - u;
  if (sb::dot(dir, d) < d.magnitude() * cosA) return false;
  d = centre - apex;
  if (-sb::dot(dir, d) >= d.magnitude() * sinA) return d.magnitude() <= radius;
  return true;
}

}  // namespace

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
    const float half = std::clamp(l.spotAngle, 1.f, 179.f) * 0.5f * kDegToRad;
    out.cosOuter = std::cos(half);
    out.cosInner = std::cos(half * kSpotInnerShare);
  } else {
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
    if (layer >= 0 && layer < 32 && ((l.cullingMask >> layer) & 1) == 0) continue;
    const float toBox = distanceToBox(l.position, bounds);
    if (toBox > l.range) continue;
    if (l.cosOuter >= -1 && toBox > 0 && !coneTouchesSphere(l.position, l.direction, l.cosOuter, bounds.center, radius))
      continue;
    ranked.push_back({toBox + kEyeWeight * sb::distance(l.position, eye), i});
  }
  std::sort(ranked.begin(), ranked.end(),
            [](const Ranked& a, const Ranked& b) { return a.score != b.score ? a.score < b.score : a.index < b.index; });
  LightPick pick;
  pick.count = std::min<int>(static_cast<int>(ranked.size()), kMaxLightsPerDraw);
  for (int i = 0; i < pick.count; ++i) pick.index[static_cast<std::size_t>(i)] = ranked[static_cast<std::size_t>(i)].index;
  return pick;
}

}  // namespace gl
