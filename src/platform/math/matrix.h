// 4x4 transform and projection matrices for the +Z-forward, +Y-up world (GLM inside).
#pragma once

#include "platform/math/quaternion.h"
#include "platform/math/vector.h"

namespace sb {

/// Column-major: element (row, col) is m[col * 4 + row], so data() uploads to OpenGL untransposed.
/// Points are columns: (a * b) * p == a * (b * p). Default-constructed is identity.
struct Matrix4x4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static constexpr Matrix4x4 identity() { return {}; }
  static Matrix4x4 translate(Vector3 v);
  static Matrix4x4 rotate(Quaternion q);
  static Matrix4x4 scale(Vector3 v);
  /// Scale, then rotate, then translate: an object's local-to-world matrix.
  static Matrix4x4 trs(Vector3 position, Quaternion rotation, Vector3 scale);
  /// Projection for a camera looking along +Z in its own space (+X right, +Y up): view-space z in
  /// [near, far] maps to NDC depth [-1, 1] and clip w = +z. This flips z relative to OpenGL's right-handed
  /// (-Z forward) perspective; use with lookAt below. fovDegrees is the vertical field of view.
  static Matrix4x4 perspective(float fovDegrees, float aspect, float near, float far);
  /// Orthographic counterpart of perspective(): +Z forward, z in [near, far] to depth [-1, 1].
  static Matrix4x4 ortho(float left, float right, float bottom, float top, float near, float far);
  /// The view matrix (world to camera space) of a camera at eye looking at target, +Z forward in camera
  /// space: the inverse of trs(eye, Quaternion::lookRotation(target - eye, up), one), with the same
  /// fallbacks for a zero or vertical view direction.
  static Matrix4x4 lookAt(Vector3 eye, Vector3 target, Vector3 up = Vector3::up());

  float operator()(int row, int col) const { return m[col * 4 + row]; }
  float& operator()(int row, int col) { return m[col * 4 + row]; }
  const float* data() const { return m; }

  /// The inverse; a singular matrix gives non-finite elements, as GLM does.
  Matrix4x4 inverse() const;
  Matrix4x4 transpose() const;
  float determinant() const;

  /// Full projective transform of a point, divided by w.
  Vector3 multiplyPoint(Vector3 p) const;
  /// Affine transform of a point (the bottom row is taken as 0 0 0 1): faster, for TRS matrices.
  Vector3 multiplyPoint3x4(Vector3 p) const;
  /// A direction: the upper 3x3 only, no translation.
  Vector3 multiplyVector(Vector3 v) const;
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
/// Exact, elementwise.
bool operator==(const Matrix4x4& a, const Matrix4x4& b);
inline bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }
/// Every element within eps.
bool approximately(const Matrix4x4& a, const Matrix4x4& b, float eps = 1e-5f);

}  // namespace sb
