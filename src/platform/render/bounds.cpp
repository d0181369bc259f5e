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

Matrix4x4 fullLocalToWorld(const Transform& t) {
  Matrix4x4 m = Matrix4x4::trs(t.localPosition(), t.localRotation(), t.localScale());
  for (const Transform* p = t.parent(); p; p = p->parent())
    m = Matrix4x4::trs(p->localPosition(), p->localRotation(), p->localScale()) * m;
  return m;
}

#if defined(__SSE2__)
/// The four columns of an affine matrix, one register each (row r in lane r).
struct Columns {
  __m128 c[4];
};

Columns load(const Matrix4x4& m) {
  return {{_mm_loadu_ps(&m.m[0]), _mm_loadu_ps(&m.m[4]), _mm_loadu_ps(&m.m[8]), _mm_loadu_ps(&m.m[12])}};
}

template <int lane>
__m128 broadcast(__m128 v) {
  return _mm_shuffle_ps(v, v, _MM_SHUFFLE(lane, lane, lane, lane));
}

/// The leaf-first chain product kept in registers. Each lane does the multiplications and additions of the
/// scalar form below in the same order; lane 3 (the bottom row) is never read by a later product, and is
/// set as affine matrices have it at the end.
Columns chainProduct(const Transform& t) {
  Columns m = load(t.localMatrix());
  for (const Object* p = t.object().parent(); p; p = p->parent()) {
    const Columns a = load(p->transform().localMatrix());
    for (int col = 0; col < 4; ++col) {
      const __m128 b = m.c[col];
      __m128 v = _mm_add_ps(_mm_add_ps(_mm_mul_ps(a.c[0], broadcast<0>(b)), _mm_mul_ps(a.c[1], broadcast<1>(b))),
                            _mm_mul_ps(a.c[2], broadcast<2>(b)));
      if (col == 3) v = _mm_add_ps(v, a.c[3]);
      m.c[col] = v;
    }
  }
  const __m128 upper = _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1));
  for (int col = 0; col < 3; ++col) m.c[col] = _mm_and_ps(m.c[col], upper);
  m.c[3] = _mm_or_ps(_mm_and_ps(m.c[3], upper), _mm_set_ps(1.f, 0.f, 0.f, 0.f));
  return m;
}

/// Every element finite: x * 0 is zero exactly for finite x and NaN for infinities and NaN.
bool allFinite(const Columns& m) {
  const __m128 zero = _mm_setzero_ps();
  __m128 ok = _mm_cmpeq_ps(_mm_mul_ps(m.c[0], zero), zero);
  for (int col = 1; col < 4; ++col) ok = _mm_and_ps(ok, _mm_cmpeq_ps(_mm_mul_ps(m.c[col], zero), zero));
  return _mm_movemask_ps(ok) == 0xf;
}

Matrix4x4 store(const Columns& m) {
  Matrix4x4 out;
  for (int col = 0; col < 4; ++col) _mm_storeu_ps(&out.m[col * 4], m.c[col]);
  return out;
}
#else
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
#endif

}  // namespace

Matrix4x4 localToWorldMatrix(const Transform& t) {
#if defined(__SSE2__)
  const Columns m = chainProduct(t);
  return allFinite(m) ? store(m) : fullLocalToWorld(t);
#else
  Matrix4x4 m = t.localMatrix();
  for (const Object* p = t.object().parent(); p; p = p->parent())
    m = affineProduct(p->transform().localMatrix(), m);
  for (float v : m.m)
    if (!std::isfinite(v)) return fullLocalToWorld(t);
  return m;
#endif
}

Bounds worldBounds(const Bounds& local, const Transform& t) {
#if defined(__SSE2__)
  const Columns m = chainProduct(t);
  if (!allFinite(m)) return local.transformed(fullLocalToWorld(t));
  // Bounds::transformed with the matrix still in registers: the centre as multiplyPoint3x4 sums it, the
  // half-size as the sum of absolute entries times the old half-size, left to right.
  const __m128 c = _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(m.c[0], _mm_set1_ps(local.center.x)),
                                                    _mm_mul_ps(m.c[1], _mm_set1_ps(local.center.y))),
                                         _mm_mul_ps(m.c[2], _mm_set1_ps(local.center.z))),
                              m.c[3]);
  const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
  const __m128 e = _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_and_ps(m.c[0], magnitude), _mm_set1_ps(local.extents.x)),
                                         _mm_mul_ps(_mm_and_ps(m.c[1], magnitude), _mm_set1_ps(local.extents.y))),
                              _mm_mul_ps(_mm_and_ps(m.c[2], magnitude), _mm_set1_ps(local.extents.z)));
  alignas(16) float cv[4], ev[4];
  _mm_store_ps(cv, c);
  _mm_store_ps(ev, e);
  return {{cv[0], cv[1], cv[2]}, {ev[0], ev[1], ev[2]}};
#else
  return local.transformed(localToWorldMatrix(t));
#endif
}

}  // namespace sb
