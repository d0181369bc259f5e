// The side profile shared by a bus's shell and its parts: stations along the body, section, bands.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art/bus_model.h"
#include "art/kit_cache.h"
#include "art/mesh_builder.h"

namespace art::bus_detail {

inline constexpr float kRoofBevel = 0.18f;       ///< m, the rounded corner between the sides and the roof
inline constexpr float kArchClearance = 0.1f;    ///< m between a tyre and its wheel arch
inline constexpr int kArchSteps = 7;             ///< facets of each wheel arch
inline constexpr float kPaneWidth = 0.8f;        ///< m, one side window
inline constexpr float kPillar = 0.14f;          ///< m between side windows
inline constexpr float kProud = 0.012f;          ///< m that glass and trim stand off the shell
inline constexpr float kWindscreenRake = 0.25f;  ///< m the windscreen of a bonnet bus leans back
inline constexpr float kSheen = 0.2f;  ///< share lighter (and darker) the glass is at its top (bottom)

inline const Color kBlack{0.08f, 0.08f, 0.09f, 1};
inline const Color kChrome{0.72f, 0.73f, 0.76f, 1};

struct Profile {
  float halfW, bottom, roof, front, rear;
  const BusModelDef& def;

  explicit Profile(const BusModelDef& d)
      : halfW(d.size.x / 2),
        bottom(-d.size.y / 2),
        roof(d.size.y / 2),
        front(d.size.z / 2),
        rear(-d.size.z / 2),
        def(d) {}
  float bandY(float share) const { return bottom + def.size.y * share; }
  float bonnetTop() const { return bandY(kWindowSill - 0.02f); }
  /// Where the windscreen's foot is, and its top (the two are one z for a flat front).
  float screenFoot() const { return front - def.bonnet; }
  float screenTop() const { return def.bonnet > 0 ? screenFoot() - kWindscreenRake : front; }
  float archRadius() const { return def.wheelRadius + kArchClearance; }

  float top(float z) const {
    // Key points of the roof line from the rear to the nose.
    std::vector<Vector2> keys{{rear, roof - 0.08f}, {rear + 0.2f, roof}};
    if (def.bonnet > 0) {
      keys.push_back({screenTop(), roof});
      keys.push_back({screenFoot(), bonnetTop()});
      keys.push_back({front - 0.25f, bonnetTop() - 0.05f});
      keys.push_back({front, bonnetTop() - 0.25f});
    } else {
      keys.push_back({front - 0.22f, roof});
      keys.push_back({front, roof - 0.12f});
    }
    if (z <= keys.front().x) return keys.front().y;
    for (std::size_t i = 0; i + 1 < keys.size(); ++i)
      if (z <= keys[i + 1].x) {
        float t = (z - keys[i].x) / std::max(keys[i + 1].x - keys[i].x, 1e-4f);
        return keys[i].y + (keys[i + 1].y - keys[i].y) * t;
      }
    return keys.back().y;
  }
  float under(float z) const {
    float y = bottom;
    for (Vector2 a : def.axles) {
      float dz = z - a.x, r = archRadius();
      if (std::fabs(dz) < r) y = std::max(y, a.y + std::sqrt(r * r - dz * dz));
    }
    return y;
  }
  std::vector<float> stations() const {
    std::vector<float> z{rear, rear + 0.2f, front - 0.25f, front - 0.22f, front};
    if (def.bonnet > 0) z.insert(z.end(), {screenTop(), screenFoot()});
    for (Vector2 a : def.axles)
      for (int i = 0; i <= kArchSteps; ++i)
        z.push_back(a.x + archRadius() * std::cos(sb::kPi * static_cast<float>(i) / kArchSteps));
    std::sort(z.begin(), z.end());
    std::vector<float> out;
    for (float v : z)
      if (v >= rear && v <= front && (out.empty() || v - out.back() > 1e-3f)) out.push_back(v);
    return out;
  }
  std::vector<Vector3> section(float z) const {
    float lo = under(z), hi = top(z), c = std::min(kRoofBevel, (hi - lo) * 0.3f);
    return {{-halfW, lo, z},    {halfW, lo, z},      {halfW, hi - c, z},
            {halfW - c, hi, z}, {-halfW + c, hi, z}, {-halfW, hi - c, z}};
  }
  /// Runs along z clear of the wheel arches between a and b.
  std::vector<Vector2> clearOfArches(float a, float b, float y) const {
    std::vector<Vector2> runs{{a, b}};
    for (Vector2 axle : def.axles) {
      float r = archRadius() + 0.05f;
      if (y > axle.y + r) continue;
      std::vector<Vector2> next;
      for (Vector2 run : runs) {
        if (run.y <= axle.x - r || run.x >= axle.x + r) {
          next.push_back(run);
          continue;
        }
        if (run.x < axle.x - r) next.push_back({run.x, axle.x - r});
        if (run.y > axle.x + r) next.push_back({axle.x + r, run.y});
      }
      runs = next;
    }
    return runs;
  }
};

inline std::string busKeyOf(const BusModelDef& d) {
  std::string k = d.name + art::keyOf(d.size.x) + art::keyOf(d.size.y) + art::keyOf(d.size.z) +
                  art::keyOf(d.bonnet) + art::keyOf(d.body) + art::keyOf(d.trim) + art::keyOf(d.glass) +
                  art::keyOf(d.wheelRadius) + art::keyOf(d.door.z) + art::keyOf(d.doorWidth);
  for (Vector2 a : d.axles) k += art::keyOf(a.x) + art::keyOf(a.y);
  return k;
}

}  // namespace art::bus_detail
