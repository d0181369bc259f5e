// Matrix4x4 on GLM: construction, products, inverse and the +Z-forward projections.
#include "platform/math/matrix.h"

#include <cstring>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat4x4.hpp>

#include "platform/math/glm_bridge.h"

namespace sb {

using detail::toGlm;

namespace {
// glm::mat4 is column-major too: m[col][row].
glm::mat4 toGlm(const Matrix4x4& a) { return glm::make_mat4(a.m); }
// Copies the whole array at once, which works only while m holds 16 floats in GLM's column order.
Matrix4x4 fromGlm(const glm::mat4& g) {
  Matrix4x4 out;
  std::memcpy(out.m, glm::value_ptr(g), sizeof out.m);
  return out;
}
}  // namespace

Matrix4x4 Matrix4x4::translate(Vector3 v) { return fromGlm(glm::translate(glm::mat4(1.f), toGlm(v))); }
// mat4_cast expects a unit quaternion; another length would distort the result, hence the
// normalizing.
Matrix4x4 Matrix4x4::rotate(Quaternion q) { return fromGlm(glm::mat4_cast(toGlm(q.normalized()))); }
Matrix4x4 Matrix4x4::scale(Vector3 v) { return fromGlm(glm::scale(glm::mat4(1.f), toGlm(v))); }

// Scales first, then rotates, then moves. With scale 2, no rotation and position (5, 0, 0), the
// point (1, 0, 0) lands on (7, 0, 0).
Matrix4x4 Matrix4x4::trs(Vector3 position, Quaternion rotation, Vector3 scaling) {
  glm::mat4 r = glm::mat4_cast(toGlm(rotation.normalized()));
  glm::mat4 out = r * glm::scale(glm::mat4(1.f), toGlm(scaling));
  // The product so far has no translation, so writing the last column equals multiplying by a
  // translation on the left.
  out[3] = glm::vec4(toGlm(position), 1.f);
  return fromGlm(out);
}

// The vertical field of view comes in degrees, while GLM takes radians. Depth after the divide
// runs from -1 at near to 1 at far.
Matrix4x4 Matrix4x4::perspective(float fovDegrees, float aspect, float near, float far) {
  return fromGlm(glm::perspectiveLH_NO(fovDegrees * kDeg2Rad, aspect, near, far));
}

Matrix4x4 Matrix4x4::ortho(float left, float right, float bottom, float top, float near, float far) {
  return fromGlm(glm::orthoLH_NO(left, right, bottom, top, near, far));
}

// Takes world space to the viewer's space. A rotation's transpose is its inverse, and the
// translation stands on the right so that it applies first: with no rotation, an eye at (0, 0,
// -10) sees the world origin at (0, 0, 10).
Matrix4x4 Matrix4x4::lookAt(Vector3 eye, Vector3 target, Vector3 up) {
  // The transpose of the rotation, then the eye moved to the origin.
  Quaternion q = Quaternion::lookRotation(target - eye, up);
  glm::mat4 rt = glm::transpose(glm::mat4_cast(toGlm(q)));
  return fromGlm(rt * glm::translate(glm::mat4(1.f), -toGlm(eye)));
}

// Needs a nonzero determinant, since the inverse divides by it.
Matrix4x4 Matrix4x4::inverse() const { return fromGlm(glm::inverse(toGlm(*this))); }
Matrix4x4 Matrix4x4::transpose() const { return fromGlm(glm::transpose(toGlm(*this))); }
float Matrix4x4::determinant() const { return glm::determinant(toGlm(*this)); }

// The divide by w makes this the one for projection matrices; w must not come out as 0.
Vector3 Matrix4x4::multiplyPoint(Vector3 p) const {
  glm::vec4 r = toGlm(*this) * glm::vec4(toGlm(p), 1.f);
  return {r.x / r.w, r.y / r.w, r.z / r.w};
}

// Ignores the bottom row, so it matches multiplyPoint only when that row is 0, 0, 0, 1.
Vector3 Matrix4x4::multiplyPoint3x4(Vector3 p) const {
  const Matrix4x4& a = *this;
  return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
          a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
          a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
}

// Leaves out the translation column: directions turn and scale but do not move.
Vector3 Matrix4x4::multiplyVector(Vector3 v) const {
  const Matrix4x4& a = *this;
  return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
          a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

// The product applies b first, then a.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) { return fromGlm(toGlm(a) * toGlm(b)); }

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
  for (int i = 0; i < 16; ++i)
    if (a.m[i] != b.m[i]) return false;
  return true;
}

bool approximately(const Matrix4x4& a, const Matrix4x4& b, float eps) {
  // Negating <= makes a NaN difference count as unequal, which a plain > test would let through.
  for (int i = 0; i < 16; ++i)
    if (!(std::fabs(a.m[i] - b.m[i]) <= eps)) return false;
  return true;
}

}  // namespace sb
