// Filled-image polygons by clipping rays to the unit square; alignment helpers.
#include "gl/ui_geometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace gl {

namespace {

// Turns UI layout values into triangles and positions without touching any GL state. fillTriangles
// answers straight fills with a plain box and radial ones with a fan of triangles around an origin
// point, for which exitPoint finds each rim point on the unit square. slicedTriangles cuts a rect
// into up to nine textured cells, while fitAspect and alignIn place content inside a rect. Nothing
// is kept between calls, so results depend on the arguments alone.
constexpr float kPi = 3.14159265358979f;
/// Angle step of radial fills, degrees (corners are added exactly).
constexpr float kRadialStepDegrees = 5.f;

/// Where a ray from c (inside or on the unit square) in direction `degrees` leaves the square.
sb::Vector2 exitPoint(sb::Vector2 c, float degrees) {
  const float a = degrees * kPi / 180.f;
  const float dx = std::cos(a), dy = std::sin(a);
  float t = 1e9f;
  // Each test measures the distance to a side the ray heads for, and the nearest wins: from (0.5,
  // 0.5) at 0 degrees t is 0.5 and the exit is (1, 0.5). The thresholds skip sides almost parallel
  // to the ray, where a rounding error in dx or dy would decide the result.
  if (dx > 1e-6f) t = std::min(t, (1 - c.x) / dx);
  if (dx < -1e-6f) t = std::min(t, -c.x / dx);
  if (dy > 1e-6f) t = std::min(t, (1 - c.y) / dy);
  if (dy < -1e-6f) t = std::min(t, -c.y / dy);
  if (t > 1e8f) t = 0;
  return {std::clamp(c.x + dx * t, 0.f, 1.f), std::clamp(c.y + dy * t, 0.f, 1.f)};
}

// Collects angles first, then joins each neighbouring pair to c as one triangle. Sorting makes a
// negative sweep come out in rising order too.
std::vector<sb::Vector2> fan(sb::Vector2 c, float start, float sweep) {
  std::vector<float> angles{start, start + sweep};
  const float lo = std::min(start, start + sweep), hi = std::max(start, start + sweep);
  for (float a = lo + kRadialStepDegrees; a < hi; a += kRadialStepDegrees) angles.push_back(a);
  // Corner directions from c, in every turn the sweep may cross.
  const sb::Vector2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // Without a sample exactly at each corner, the triangle spanning it would cut the corner off.
  for (const sb::Vector2 k : corners) {
    const sb::Vector2 d = k - c;
    if (d.sqrMagnitude() < 1e-10f) continue;
    const float base = std::atan2(d.y, d.x) * 180.f / kPi;
    // atan2 stays within -180 to 180 while a sweep can run past that: from -90 to -450, the corner
    // at 45 degrees is met as -315.
    for (int turn = -2; turn <= 2; ++turn) {
      const float a = base + 360.f * static_cast<float>(turn);
      if (a > lo && a < hi) angles.push_back(a);
    }
  }
  std::sort(angles.begin(), angles.end());
  std::vector<sb::Vector2> out;
  for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
    // A regular step can land on a corner's angle, which would give a triangle of no area.
    if (angles[i + 1] - angles[i] < 1e-4f) continue;
    out.insert(out.end(), {c, exitPoint(c, angles[i]), exitPoint(c, angles[i + 1])});
  }
  return out;
}

std::vector<sb::Vector2> box(float x0, float y0, float x1, float y1) {
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y0}, {x1, y1}, {x0, y1}};
}

}  // namespace

std::vector<sb::Vector2> fillTriangles(sb::Image::FillMethod method, int origin, float amount, bool clockwise) {
  amount = std::clamp(amount, 0.f, 1.f);
  if (amount <= 0) return {};
  using M = sb::Image::FillMethod;
  // Wraps radial origins into 0..3, negative ones included: -1 becomes 3.
  const float o = static_cast<float>(((origin % 4) + 4) % 4);
  switch (method) {
    case M::Horizontal:
      return origin == 1 ? box(1 - amount, 0, 1, 1) : box(0, 0, amount, 1);
    case M::Vertical:
      return origin == 1 ? box(0, 1 - amount, 1, 1) : box(0, 0, 1, amount);
    case M::Radial90: {
      const sb::Vector2 corner[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      // Both directions cover the same inner quarter from opposite ends: at origin 1, the corner
      // (0, 1), counter-clockwise runs from -90 to 0 and clockwise from 0 to -90.
      const float start = clockwise ? 90 - 90 * o : -90 * o;
      return fan(corner[static_cast<int>(o)], start, (clockwise ? -90.f : 90.f) * amount);
    }
    case M::Radial180: {
      const sb::Vector2 edge[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
      const float start = clockwise ? 180 - 90 * o : -90 * o;
      return fan(edge[static_cast<int>(o)], start, (clockwise ? -180.f : 180.f) * amount);
    }
    case M::Radial360:
      if (amount >= 1) return box(0, 0, 1, 1);
      return fan({0.5f, 0.5f}, -90 + 90 * o, (clockwise ? -360.f : 360.f) * amount);
  }
  return {};
}

sb::Rect fitAspect(const sb::Rect& r, float aspect) {
  if (aspect <= 0 || r.width <= 0 || r.height <= 0) return r;
  float w = r.width, h = r.width / aspect;
  // When the full width makes it too tall, height decides: aspect 2 in 100 by 30 first gives a
  // height of 50, so the result is 60 by 30.
  if (h > r.height) h = r.height, w = r.height * aspect;
  return {r.x + (r.width - w) / 2, r.y + (r.height - h) / 2, w, h};
}

int horizontalAlignment(sb::TextAnchor anchor) { return static_cast<int>(anchor) % 3; }

sb::Vector2 alignIn(const sb::Rect& r, sb::Vector2 size, sb::TextAnchor anchor) {
  const int h = horizontalAlignment(anchor), v = static_cast<int>(anchor) / 3;  // v: 0 upper, 1 middle, 2 lower
  const float x = h == 0 ? r.x : (h == 1 ? r.x + (r.width - size.x) / 2 : r.xMax() - size.x);
  const float y = v == 0 ? r.yMax() - size.y : (v == 1 ? r.y + (r.height - size.y) / 2 : r.y);
  // Whole pixels keep a text's texels lined up with the screen's.
  return {std::round(x), std::round(y)};
}

std::vector<SlicedVertex> slicedTriangles(const sb::Rect& r, const sb::Rect& uv, const sb::SpriteBorder& border,
                                          sb::Vector2 spritePixels, float scale) {
  // Screen sizes of the borders on one axis, shrunk in proportion when they would overlap.
  auto edges = [scale](float low, float high, float length) {
    float a = std::max(low, 0.f) * scale, b = std::max(high, 0.f) * scale;
    if (a + b > length && a + b > 0) {
      // Borders of 30 and 10 over a length of 20 give k = 0.5, so 15 and 5.
      const float k = length / (a + b);
      a *= k, b *= k;
    }
    return std::pair{a, b};
  };
  const auto [left, right] = edges(border.left, border.right, r.width);
  const auto [bottom, top] = edges(border.bottom, border.top, r.height);
  const float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
  const float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
  const float pw = std::max(spritePixels.x, 1.f), ph = std::max(spritePixels.y, 1.f);
  // Texture cuts use the unscaled borders, so a shrunken corner still shows its whole picture,
  // only smaller.
  const float us[4] = {uv.xMin(), uv.xMin() + border.left / pw * uv.width, uv.xMax() - border.right / pw * uv.width,
                       uv.xMax()};
  const float vs[4] = {uv.yMin(), uv.yMin() + border.bottom / ph * uv.height,
                       uv.yMax() - border.top / ph * uv.height, uv.yMax()};
  std::vector<SlicedVertex> out;
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      // Borders that fill the whole length leave the middle cells empty.
      if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
      const SlicedVertex a{{xs[i], ys[j]}, {us[i], vs[j]}}, b{{xs[i + 1], ys[j]}, {us[i + 1], vs[j]}};
      const SlicedVertex c{{xs[i + 1], ys[j + 1]}, {us[i + 1], vs[j + 1]}}, d{{xs[i], ys[j + 1]}, {us[i], vs[j + 1]}};
      out.insert(out.end(), {a, b, c, a, c, d});
    }
  return out;
}

}  // namespace gl
