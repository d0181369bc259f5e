// Conversions between the engine's 2D types and Box2D's, for the 2D physics sources only.
#pragma once

#include <box2d/box2d.h>

#include <cmath>

#include "platform/core/transform.h"
#include "platform/math/vector.h"

namespace sb::detail {

inline b2Vec2 toB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 fromB2(const b2Vec2& v) { return {v.x, v.y}; }

/// A rotation's twist about z in radians (2D objects turn about z only).
inline float zAngle(const Quaternion& q) { return 2 * std::atan2(q.z, q.w); }
inline float zAngle(const Transform& t) { return zAngle(t.rotation()); }
/// A turn about z by `radians`.
inline Quaternion aboutZ(float radians) { return {0, 0, std::sin(radians / 2), std::cos(radians / 2)}; }

inline bool finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

/// The smallest difference between two angles in radians, in [-pi, pi].
inline float angleGap(float a, float b) {
  float d = std::fmod(a - b, 2 * kPi);
  if (d > kPi) d -= 2 * kPi;
  if (d < -kPi) d += 2 * kPi;
  return d;
}

}  // namespace sb::detail
