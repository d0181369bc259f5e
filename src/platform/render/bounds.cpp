// Axis-aligned box arithmetic and the world matrix of a transform.
#include "platform/render/bounds.h"

#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/core/object.h"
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
// zeros; what is left is computed in the order the full products compute it, giving the same numbers. Only
// a value that is not finite would turn those zeros into NaN: such a chain takes the full products.

Matrix4x4 affineProduct(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 out;
#if defined(__SSE2__)
  // Four rows at once: each lane does the same multiplications and additions in the same order as the
  // scalar form below, so the numbers are the same; the bottom row is then set as affine matrices have it.
  const __m128 a0 = _mm_loadu_ps(&a.m[0]), a1 = _mm_loadu_ps(&a.m[4]), a2 = _mm_loadu_ps(&a.m[8]);
  for (int col = 0; col < 4; ++col) {
    const float* bc = &b.m[col * 4];
    __m128 v = _mm_add_ps(_mm_add_ps(_mm_mul_ps(a0, _mm_set1_ps(bc[0])), _mm_mul_ps(a1, _mm_set1_ps(bc[1]))),
                          _mm_mul_ps(a2, _mm_set1_ps(bc[2])));
    if (col == 3) v = _mm_add_ps(v, _mm_loadu_ps(&a.m[12]));
    _mm_storeu_ps(&out.m[col * 4], v);
    out.m[col * 4 + 3] = col == 3 ? 1.f : 0.f;
  }
#else
  for (int col = 0; col < 4; ++col) {
    const float* bc = &b.m[col * 4];
    for (int row = 0; row < 3; ++row) {
      float v = a.m[row] * bc[0] + a.m[4 + row] * bc[1] + a.m[8 + row] * bc[2];
      if (col == 3) v = v + a.m[12 + row];
      out.m[col * 4 + row] = v;
    }
    out.m[col * 4 + 3] = col == 3 ? 1.f : 0.f;
  }
#endif
  return out;
}

Matrix4x4 fullLocalToWorld(const Transform& t) {
  Matrix4x4 m = Matrix4x4::trs(t.localPosition(), t.localRotation(), t.localScale());
  for (const Transform* p = t.parent(); p; p = p->parent())
    m = Matrix4x4::trs(p->localPosition(), p->localRotation(), p->localScale()) * m;
  return m;
}

}  // namespace

Matrix4x4 localToWorldMatrix(const Transform& t) {
  Matrix4x4 m = t.localMatrix();
  for (const Object* p = t.object().parent(); p; p = p->parent())
    m = affineProduct(p->transform().localMatrix(), m);
  for (float v : m.m)
    if (!std::isfinite(v)) return fullLocalToWorld(t);
  return m;
}

}  // namespace sb
