// The side profile shared by a bus's shell and its parts: stations along the body, section, bands.
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>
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
inline constexpr float kReveal = 0.1f;           ///< m deep, the openings in the body's ends
inline constexpr float kWindscreenRake = 0.25f;  ///< m the windscreen of a bonnet bus leans back
inline constexpr float kSheen = 0.2f;  ///< share lighter (and darker) the glass is at its top (bottom)

inline const Color kBlack{0.08f, 0.08f, 0.09f, 1};
inline const Color kChrome{0.72f, 0.73f, 0.76f, 1};

/// A rectangular opening in an end of the body, m in body space.
struct Opening {
  float x0, x1, y0, y1;
};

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
  /// The rear window's opening, and a flat front's windscreen: the cabin shows through them.
  Opening rearWindow() const { return {-(halfW - 0.3f), halfW - 0.3f, bandY(0.62f), bandY(kWindowTop)}; }
  std::optional<Opening> windscreen() const {
    if (def.bonnet > 0) return std::nullopt;
    return Opening{-(halfW - 0.12f), halfW - 0.12f, bandY(kWindowSill - 0.1f), roof - 0.35f};
  }
  /// Heights of the openings' sills and heads, which every section carries on both sides so that the end
  /// caps, cut round the openings, meet the sides edge to edge.
  std::vector<float> sidePoints() const {
    const Opening r = rearWindow();
    std::vector<float> y{r.y0, r.y1};
    if (auto w = windscreen()) y.insert(y.end(), {w->y0, w->y1});
    std::sort(y.begin(), y.end());
    y.erase(std::unique(y.begin(), y.end(), [](float a, float b) { return b - a < 1e-4f; }), y.end());
    return y;
  }
  /// The opening with its sill and head on the side points (which merge heights closer than 0.1 mm).
  Opening snapped(Opening o) const {
    const std::vector<float> side = sidePoints();
    auto nearest = [&](float y) {
      float best = side.front();
      for (float v : side)
        if (std::fabs(v - y) < std::fabs(best - y)) best = v;
      return best;
    };
    return {o.x0, o.x1, nearest(o.y0), nearest(o.y1)};
  }
  std::vector<Vector3> section(float z) const {
    float lo = under(z), hi = top(z), c = std::min(kRoofBevel, (hi - lo) * 0.3f);
    const std::vector<float> side = sidePoints();
    std::vector<Vector3> s{{-halfW, lo, z}, {halfW, lo, z}};
    for (float y : side) s.push_back({halfW, std::clamp(y, lo, hi - c), z});
    s.insert(s.end(), {{halfW, hi - c, z}, {halfW - c, hi, z}, {-halfW + c, hi, z}, {-halfW, hi - c, z}});
    for (auto y = side.rbegin(); y != side.rend(); ++y) s.push_back({-halfW, std::clamp(*y, lo, hi - c), z});
    return s;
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

/// The cabin's lining inside the body: its floor, ceiling, side walls and end walls, m in body space.
struct Cabin {
  float halfW, floor, ceiling, rear, front;
};
inline constexpr float kWall = 0.08f;             ///< m between the body's outside and the cabin's lining
inline constexpr float kFloorHeight = 0.15f;      ///< m from the body's bottom to the cabin floor
inline constexpr float kSeatPitch = 0.95f;        ///< m between rows of seats
inline constexpr float kClearGlassAlpha = 0.45f;  ///< how much of the cabin the end windows hide

inline Cabin cabinOf(const Profile& p) {
  // The ceiling stays under the roof's bevel; the front wall behind a bonnet bus's windscreen.
  const float front = p.def.bonnet > 0 ? p.screenTop() - 0.05f : p.front - kReveal;
  return {p.halfW - kWall, p.bottom + kFloorHeight, p.roof - 0.25f, p.rear + kReveal, front};
}

inline std::string busKeyOf(const BusModelDef& d) {
  std::string k = d.name + art::keyOf(d.size.x) + art::keyOf(d.size.y) + art::keyOf(d.size.z) +
                  art::keyOf(d.bonnet) + art::keyOf(d.body) + art::keyOf(d.trim) + art::keyOf(d.glass) +
                  art::keyOf(d.wheelRadius) + art::keyOf(d.door.z) + art::keyOf(d.doorWidth);
  for (Vector2 a : d.axles) k += art::keyOf(a.x) + art::keyOf(a.y);
  return k;
}

}  // namespace art::bus_detail
