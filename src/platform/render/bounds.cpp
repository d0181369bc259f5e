// Axis-aligned box arithmetic and the world matrix of a transform.
#include "platform/render/bounds.h"

#include <cmath>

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

Matrix4x4 localToWorldMatrix(const Transform& t) {
  Matrix4x4 m = Matrix4x4::trs(t.localPosition(), t.localRotation(), t.localScale());
  for (const Transform* p = t.parent(); p; p = p->parent())
    m = Matrix4x4::trs(p->localPosition(), p->localRotation(), p->localScale()) * m;
  return m;
}

}  // namespace sb
