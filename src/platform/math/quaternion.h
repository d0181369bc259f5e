// Rotations as unit quaternions, with the game's conventions: angles in degrees, Euler order Z then
// X then Y, read back in [0, 360); angleAxis(+90, up) turns forward (+Z) to right (+X).
#pragma once

#include "platform/math/vector.h"

namespace sb {

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
  /// Rotates about Z by z, then about X by x, then about Y by y (all in degrees, world axes):
  /// euler(x, y, z) == angleAxis(y, up) * angleAxis(x, right) * angleAxis(z, forward).
  static Quaternion euler(float x, float y, float z);
  static Quaternion euler(Vector3 degrees) { return euler(degrees.x, degrees.y, degrees.z); }
  /// A rotation by degrees about axis (normalized here); identity for a zero axis.
  static Quaternion angleAxis(float degrees, Vector3 axis);
  /// The rotation that turns forward (+Z) to `forward` and keeps its up as close to `up` as it can
  /// (right = cross(up, forward)). Identity for a zero forward; when forward is parallel to up, the
  /// shortest turn from +Z to forward.
  static Quaternion lookRotation(Vector3 forward, Vector3 up = Vector3::up());
  /// The shortest rotation turning direction a to direction b. For opposite directions, a half turn about
  /// the axis nearest world up (so forward to back turns about up); identity if either is zero.
  static Quaternion fromToRotation(Vector3 a, Vector3 b);

  /// Euler angles in degrees, each in [0, 360), such that euler(eulerAngles()) is this rotation. At the
  /// poles (x of 90 or 270) z reads 0 and y carries the whole turn about the vertical.
  Vector3 eulerAngles() const;
  /// The angle in degrees, in [0, 360], and the unit axis; identity gives 0 about right (+X).
  void toAngleAxis(float& angle, Vector3& axis) const;
  /// The opposite rotation (the conjugate over the squared norm); identity for a zero quaternion.
  Quaternion inverse() const;
  /// Unit length, or identity when the norm is too small to normalize.
  Quaternion normalized() const;

  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
};

/// Composition: (a * b) * v == a * (b * v), i.e. b is applied first.
Quaternion operator*(Quaternion a, Quaternion b);
/// v rotated by q (q is assumed to be of unit length).
Vector3 operator*(Quaternion q, Vector3 v);
/// Exact, componentwise; q and -q are the same rotation but compare unequal here: use approximately().
constexpr bool operator==(Quaternion a, Quaternion b) {
  return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
constexpr bool operator!=(Quaternion a, Quaternion b) { return !(a == b); }

constexpr float dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
/// The angle in degrees, in [0, 180], of the rotation that turns a into b.
float angle(Quaternion a, Quaternion b);
/// The same rotation within maxDegrees (q and -q count as equal).
bool approximately(Quaternion a, Quaternion b, float maxDegrees = 1e-3f);

/// Spherical interpolation along the shorter arc; t is clamped to [0, 1]; the result is normalized.
Quaternion slerp(Quaternion a, Quaternion b, float t);
Quaternion slerpUnclamped(Quaternion a, Quaternion b, float t);
/// Normalized linear interpolation along the shorter arc; t is clamped to [0, 1].
Quaternion lerp(Quaternion a, Quaternion b, float t);
Quaternion lerpUnclamped(Quaternion a, Quaternion b, float t);
/// Turns from towards to by at most maxDegrees, never past to (a negative step turns away, up to the
/// opposite rotation).
Quaternion rotateTowards(Quaternion from, Quaternion to, float maxDegrees);

}  // namespace sb
