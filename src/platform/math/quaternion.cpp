// Quaternion construction, composition, Euler read-back and interpolation (GLM inside).
#include "platform/math/quaternion.h"

#include <algorithm>
#include <glm/mat3x3.hpp>

#include "platform/math/glm_bridge.h"

namespace sb {

using detail::fromGlm;
using detail::toGlm;

namespace {

constexpr double kDegPerRad = 57.29577951308232;

// Wraps degrees into [0, 360) after the conversion to float (359.99999 in double rounds to 360.f).
float wrapDegrees(double degrees) {
  double d = std::fmod(degrees, 360.0);
  if (d < 0) d += 360.0;
  float f = static_cast<float>(d);
  if (f >= 360.f) f = 0.f;
  return f + 0.f;  // no -0
}

struct QuatD {
  double x, y, z, w;
};

QuatD toDouble(Quaternion q) { return {q.x, q.y, q.z, q.w}; }

QuatD multiply(QuatD a, QuatD b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
          a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

}  // namespace

Quaternion Quaternion::euler(float x, float y, float z) {
  glm::quat qx = glm::angleAxis(x * kDeg2Rad, glm::vec3(1, 0, 0));
  glm::quat qy = glm::angleAxis(y * kDeg2Rad, glm::vec3(0, 1, 0));
  glm::quat qz = glm::angleAxis(z * kDeg2Rad, glm::vec3(0, 0, 1));
  return fromGlm(qy * qx * qz);
}

Quaternion Quaternion::angleAxis(float degrees, Vector3 axis) {
  Vector3 n = axis.normalized();
  if (n == Vector3::zero()) return identity();
  return fromGlm(glm::angleAxis(degrees * kDeg2Rad, toGlm(n)));
}

Quaternion Quaternion::lookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.normalized();
  if (f == Vector3::zero()) return identity();
  Vector3 r = cross(up, f).normalized();
  if (r == Vector3::zero()) return fromToRotation(Vector3::forward(), f);
  Vector3 u = cross(f, r);
  // Columns are where the rotation sends right, up and forward.
  glm::mat3 m(toGlm(r), toGlm(u), toGlm(f));
  return fromGlm(glm::normalize(glm::quat_cast(m)));
}

Quaternion Quaternion::fromToRotation(Vector3 a, Vector3 b) {
  a = a.normalized();
  b = b.normalized();
  if (a == Vector3::zero() || b == Vector3::zero()) return identity();
  float d = dot(a, b);
  if (d < -1.f + 1e-6f) {
    // Any axis perpendicular to a works; the one nearest world up keeps a vehicle upright.
    Vector3 axis = (Vector3::up() - a * dot(a, Vector3::up())).normalized();
    if (axis == Vector3::zero()) axis = (Vector3::right() - a * dot(a, Vector3::right())).normalized();
    return angleAxis(180.f, axis);
  }
  // The half-way quaternion: (cross, 1 + dot) normalized has half the angle between a and b.
  Vector3 c = cross(a, b);
  return Quaternion{c.x, c.y, c.z, 1.f + d}.normalized();
}

Vector3 Quaternion::eulerAngles() const {
  // In double: the matrix elements near the poles are differences of nearly equal products.
  double n = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
  if (n == 0) return Vector3::zero();
  double qx = x / n, qy = y / n, qz = z / n, qw = w / n;
  double r00 = 1 - 2 * (qy * qy + qz * qz);
  double r02 = 2 * (qx * qz + qw * qy);
  double r10 = 2 * (qx * qy + qw * qz);
  double r11 = 1 - 2 * (qx * qx + qz * qz);
  double r12 = 2 * (qy * qz - qw * qx);
  double r20 = 2 * (qx * qz - qw * qy);
  double r22 = 1 - 2 * (qx * qx + qy * qy);
  // R = Ry * Rx * Rz gives r12 = -sin x, (r02, r22) = cos x * (sin y, cos y), (r10, r11) = cos x * (sin z,
  // cos z).
  double cosX = std::sqrt(r02 * r02 + r22 * r22);
  double ex = std::atan2(-r12, cosX);
  double ey, ez;
  // Within 1e-5 rad of a pole y and z turn about the same axis; a float quaternion's noise is ~1e-7.
  if (cosX < 1e-5) {
    ez = 0;
    ey = std::atan2(-r20, r00);
  } else {
    ey = std::atan2(r02, r22);
    ez = std::atan2(r10, r11);
  }
  return {wrapDegrees(ex * kDegPerRad), wrapDegrees(ey * kDegPerRad), wrapDegrees(ez * kDegPerRad)};
}

void Quaternion::toAngleAxis(float& angle, Vector3& axis) const {
  Quaternion q = normalized();
  double cw = std::clamp(double(q.w), -1.0, 1.0);
  angle = static_cast<float>(2 * std::acos(cw) * kDegPerRad);
  double s = std::sqrt(1 - cw * cw);
  if (s < 1e-6) {
    axis = Vector3::right();
  } else {
    axis = Vector3{float(q.x / s), float(q.y / s), float(q.z / s)}.normalized();
  }
}

Quaternion Quaternion::inverse() const {
  float n = dot(*this, *this);
  if (!(n > 1e-30f)) return identity();
  return {-x / n, -y / n, -z / n, w / n};
}

Quaternion Quaternion::normalized() const {
  float n = std::sqrt(dot(*this, *this));
  if (!(n > 1e-6f)) return identity();
  return {x / n, y / n, z / n, w / n};
}

Quaternion operator*(Quaternion a, Quaternion b) { return fromGlm(toGlm(a) * toGlm(b)); }

Vector3 operator*(Quaternion q, Vector3 v) { return fromGlm(toGlm(q) * toGlm(v)); }

float angle(Quaternion a, Quaternion b) {
  // 2 * atan2(|vector part|, |w|) of a^-1 * b: exact near zero, where 2 * acos(dot) is not.
  QuatD ad = toDouble(a), bd = toDouble(b);
  QuatD r = multiply({-ad.x, -ad.y, -ad.z, ad.w}, bd);
  double v = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
  if (v == 0) return 0.f;
  return static_cast<float>(2 * std::atan2(v, std::fabs(r.w)) * kDegPerRad);
}

bool approximately(Quaternion a, Quaternion b, float maxDegrees) { return angle(a, b) <= maxDegrees; }

Quaternion slerpUnclamped(Quaternion a, Quaternion b, float t) {
  // glm::slerp takes the shorter arc and falls back to lerp for nearly equal rotations.
  return fromGlm(glm::normalize(glm::slerp(toGlm(a.normalized()), toGlm(b.normalized()), t)));
}

Quaternion slerp(Quaternion a, Quaternion b, float t) { return slerpUnclamped(a, b, clamp01(t)); }

Quaternion lerpUnclamped(Quaternion a, Quaternion b, float t) {
  if (dot(a, b) < 0.f) b = {-b.x, -b.y, -b.z, -b.w};
  float s = 1.f - t;
  return Quaternion{a.x * s + b.x * t, a.y * s + b.y * t, a.z * s + b.z * t, a.w * s + b.w * t}.normalized();
}

Quaternion lerp(Quaternion a, Quaternion b, float t) { return lerpUnclamped(a, b, clamp01(t)); }

Quaternion rotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  float total = angle(from, to);
  if (total == 0.f) return to;
  // Never past `to`; turning away stops at the opposite rotation (180 degrees from `to`).
  float t = std::max(std::min(1.f, maxDegrees / total), (total - 180.f) / total);
  return slerpUnclamped(from, to, t);
}

}  // namespace sb
