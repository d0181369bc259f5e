// Vector2 and Vector3 with the game's conventions: +X right, +Y up, +Z forward.
#pragma once

#include <cassert>

#include "platform/math/mathf.h"

namespace sb {

struct Vector2 {
  float x = 0, y = 0;

  static constexpr Vector2 zero() { return {0, 0}; }
  static constexpr Vector2 one() { return {1, 1}; }
  static constexpr Vector2 up() { return {0, 1}; }
  static constexpr Vector2 down() { return {0, -1}; }
  static constexpr Vector2 left() { return {-1, 0}; }
  static constexpr Vector2 right() { return {1, 0}; }

  float magnitude() const { return std::sqrt(x * x + y * y); }
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  /// Unit length, or zero when the magnitude is 1e-5 or less.
  Vector2 normalized() const;

  /// 0 is x, 1 is y; any other index is a bug (asserted; reads y in release builds).
  float& operator[](int i) {
    assert(i >= 0 && i < 2);
    return i == 0 ? x : y;
  }
  float operator[](int i) const {
    assert(i >= 0 && i < 2);
    return i == 0 ? x : y;
  }

  constexpr Vector2& operator+=(Vector2 o) {
    x += o.x, y += o.y;
    return *this;
  }
  constexpr Vector2& operator-=(Vector2 o) {
    x -= o.x, y -= o.y;
    return *this;
  }
  constexpr Vector2& operator*=(float s) {
    x *= s, y *= s;
    return *this;
  }
  constexpr Vector2& operator/=(float s) {
    x /= s, y /= s;
    return *this;
  }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;

  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 down() { return {0, -1, 0}; }
  static constexpr Vector3 left() { return {-1, 0, 0}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  static constexpr Vector3 back() { return {0, 0, -1}; }

  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  /// Unit length, or zero when the magnitude is 1e-5 or less.
  Vector3 normalized() const;

  /// 0 is x, 1 is y, 2 is z; any other index is a bug (asserted; reads z in release builds).
  float& operator[](int i) {
    assert(i >= 0 && i < 3);
    return i == 0 ? x : (i == 1 ? y : z);
  }
  float operator[](int i) const {
    assert(i >= 0 && i < 3);
    return i == 0 ? x : (i == 1 ? y : z);
  }

  constexpr Vector3& operator+=(Vector3 o) {
    x += o.x, y += o.y, z += o.z;
    return *this;
  }
  constexpr Vector3& operator-=(Vector3 o) {
    x -= o.x, y -= o.y, z -= o.z;
    return *this;
  }
  constexpr Vector3& operator*=(float s) {
    x *= s, y *= s, z *= s;
    return *this;
  }
  constexpr Vector3& operator/=(float s) {
    x /= s, y /= s, z /= s;
    return *this;
  }
};

constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
constexpr Vector2 operator/(float s, Vector2 a) { return {s / a.x, s / a.y}; }
/// Componentwise, for Vector2 (Vector3 has only scale()).
constexpr Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
constexpr Vector2 operator/(Vector2 a, Vector2 b) { return {a.x / b.x, a.y / b.y}; }
/// Exact; use approximately() for computed values.
constexpr bool operator==(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
constexpr bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }

constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
constexpr Vector3 operator*(float s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
constexpr Vector3 operator/(float s, Vector3 a) { return {s / a.x, s / a.y, s / a.z}; }
/// Exact; use approximately() for computed values.
constexpr bool operator==(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
constexpr bool operator!=(Vector3 a, Vector3 b) { return !(a == b); }

/// The xy part; and a Vector2 lifted into the z = 0 plane (the game converts between them freely).
constexpr Vector2 toVector2(Vector3 v) { return {v.x, v.y}; }
constexpr Vector3 toVector3(Vector2 v, float z = 0) { return {v.x, v.y, z}; }

constexpr float dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
constexpr float dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
/// The usual formula: cross(right, up) == forward, cross(up, forward) == right.
constexpr Vector3 cross(Vector3 a, Vector3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr Vector2 scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
constexpr Vector3 scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
constexpr Vector2 min(Vector2 a, Vector2 b) { return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y}; }
constexpr Vector2 max(Vector2 a, Vector2 b) { return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y}; }
constexpr Vector3 min(Vector3 a, Vector3 b) {
  return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
}
constexpr Vector3 max(Vector3 a, Vector3 b) {
  return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
}

inline float distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
inline float distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }

constexpr Vector2 lerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
constexpr Vector3 lerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
/// t is clamped to [0, 1].
inline Vector2 lerp(Vector2 a, Vector2 b, float t) { return lerpUnclamped(a, b, clamp01(t)); }
inline Vector3 lerp(Vector3 a, Vector3 b, float t) { return lerpUnclamped(a, b, clamp01(t)); }

/// Moves by at most maxDistance and never past target.
Vector2 moveTowards(Vector2 current, Vector2 target, float maxDistance);
Vector3 moveTowards(Vector3 current, Vector3 target, float maxDistance);

/// The unsigned angle between two directions in degrees, in [0, 180]; 0 when either is zero.
float angle(Vector2 from, Vector2 to);
float angle(Vector3 from, Vector3 to);
/// Counter-clockwise positive, in (-180, 180].
float signedAngle(Vector2 from, Vector2 to);
/// Signed by dot(axis, cross(from, to)), the same sense as angleAxis: from forward to right about up is +90.
float signedAngle(Vector3 from, Vector3 to, Vector3 axis);

/// v projected onto the line along onNormal; zero for a zero normal.
Vector3 project(Vector3 v, Vector3 onNormal);
Vector3 projectOnPlane(Vector3 v, Vector3 planeNormal);
/// v shortened to maxLength if longer.
Vector2 clampMagnitude(Vector2 v, float maxLength);
Vector3 clampMagnitude(Vector3 v, float maxLength);
/// inDirection mirrored off the plane with the given (unit) normal.
constexpr Vector2 reflect(Vector2 inDirection, Vector2 normal) {
  return inDirection - 2.f * dot(normal, inDirection) * normal;
}
constexpr Vector3 reflect(Vector3 inDirection, Vector3 normal) {
  return inDirection - 2.f * dot(normal, inDirection) * normal;
}

/// Within eps of each other (Euclidean distance).
inline bool approximately(Vector2 a, Vector2 b, float eps = 1e-5f) {
  return (a - b).sqrMagnitude() <= eps * eps;
}
inline bool approximately(Vector3 a, Vector3 b, float eps = 1e-5f) {
  return (a - b).sqrMagnitude() <= eps * eps;
}

/// The critically damped spring of smoothDamp(float...) on a whole vector: maxSpeed (units per second)
/// limits the vector's speed, and the result never passes target.
Vector2 smoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float deltaTime,
                   float maxSpeed = kInfinity);
Vector3 smoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed = kInfinity);

}  // namespace sb
