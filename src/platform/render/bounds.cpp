// Axis-aligned box arithmetic and the world matrix of a transform.
#include "platform/render/bounds.h"

#include <cmath>
#include <initializer_list>

#include "platform/core/transform.h"

namespace sb {

bool Bounds::contains(Vector3 p) const {
  Vector3 lo = min(), hi = max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::intersects(const Bounds& o) const {
  Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
  return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}

void Bounds::encapsulate(Vector3 p) { *this = fromMinMax(sb::min(min(), p), sb::max(max(), p)); }

void Bounds::encapsulate(const Bounds& o) { *this = fromMinMax(sb::min(min(), o.min()), sb::max(max(), o.max())); }

Bounds Bounds::transformed(const Matrix4x4& m) const {
  // The new half-size on each axis is the sum of the absolute matrix entries times the old half-size.
  Vector3 c = m.multiplyPoint3x4(center);
  Vector3 e;
  for (int row = 0; row < 3; ++row)
    e[row] = std::fabs(m(row, 0)) * extents.x + std::fabs(m(row, 1)) * extents.y + std::fabs(m(row, 2)) * extents.z;
  return {c, e};
}

namespace {

// Affine matrices keep (0, 0, 0, 1) as their last row, so the products below skip the terms that only add
// zeros; what is left is summed in the order a full product sums it, giving the same numbers. A value that
// is not finite would turn those zeros into NaN, so such a chain takes the full products.

bool finite(const Transform& t) {
  const Vector3 p = t.localPosition(), s = t.localScale();
  const Quaternion q = t.localRotation();
  for (float v : {p.x, p.y, p.z, s.x, s.y, s.z, q.x, q.y, q.z, q.w})
    if (!std::isfinite(v)) return false;
  return true;
}

Matrix4x4 affineTrs(const Transform& t) {
  Matrix4x4 m = Matrix4x4::rotate(t.localRotation());
  const Vector3 scaling = t.localScale(), position = t.localPosition();
  const float s[3] = {scaling.x, scaling.y, scaling.z};
  for (int col = 0; col < 3; ++col) {
    for (int row = 0; row < 3; ++row) m.m[col * 4 + row] *= s[col];
    m.m[col * 4 + 3] = 0;
  }
  m.m[12] = position.x, m.m[13] = position.y, m.m[14] = position.z, m.m[15] = 1;
  return m;
}

Matrix4x4 affineProduct(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 out;
  for (int col = 0; col < 4; ++col) {
    const float* bc = &b.m[col * 4];
    for (int row = 0; row < 3; ++row) {
      float v = a.m[row] * bc[0] + a.m[4 + row] * bc[1] + a.m[8 + row] * bc[2];
      if (col == 3) v = v + a.m[12 + row];
      out.m[col * 4 + row] = v;
    }
    out.m[col * 4 + 3] = col == 3 ? 1.f : 0.f;
  }
  return out;
}

}  // namespace

Matrix4x4 localToWorldMatrix(const Transform& t) {
  bool allFinite = true;
  for (const Transform* p = &t; p && allFinite; p = p->parent()) allFinite = finite(*p);
  if (!allFinite) {
    Matrix4x4 m = Matrix4x4::trs(t.localPosition(), t.localRotation(), t.localScale());
    for (const Transform* p = t.parent(); p; p = p->parent())
      m = Matrix4x4::trs(p->localPosition(), p->localRotation(), p->localScale()) * m;
    return m;
  }
  Matrix4x4 m = affineTrs(t);
  for (const Transform* p = t.parent(); p; p = p->parent()) m = affineProduct(affineTrs(*p), m);
  return m;
}

}  // namespace sb
