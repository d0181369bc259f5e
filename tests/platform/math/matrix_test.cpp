// Matrix4x4: TRS against the quaternion, inverse, point and vector transforms, the +Z-forward projection.
#include "platform/math/matrix.h"

#include <gtest/gtest.h>

namespace sb {
namespace {

::testing::AssertionResult near(Vector3 a, Vector3 b, float eps = 1e-4f) {
  // Returning an AssertionResult lets EXPECT_TRUE print both points when they differ, where a
  // plain bool would just say false.
  if (approximately(a, b, eps)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z << ")";
}

TEST(Matrix, IdentityAndLayout) {
  Matrix4x4 m;
  EXPECT_EQ(m, Matrix4x4::identity());
  Matrix4x4 t = Matrix4x4::translate({1, 2, 3});
  // Column-major: the translation is in elements 12, 13, 14.
  EXPECT_EQ(t.m[12], 1.f);
  // An element is stored at column * 4 + row, so (0, 3) is element 12. Transposing moves the
  // translation to the bottom row.
  EXPECT_EQ(t.m[13], 2.f);
  EXPECT_EQ(t.m[14], 3.f);
  EXPECT_EQ(t(0, 3), 1.f);
  EXPECT_EQ(t.transpose()(3, 0), 1.f);
}

TEST(Matrix, TrsMatchesScaleRotateTranslate) {
  struct Case {
    Vector3 pos;
    Quaternion rot;
    Vector3 scl;
    Vector3 point;
  };
  // The cases go from no change to a turned and unevenly scaled transform. The last one has a
  // negative scale, which mirrors the axis.
  const Case cases[] = {
      {{0, 0, 0}, Quaternion::identity(), {1, 1, 1}, {1, 2, 3}},
      {{5, 0, -2}, Quaternion::euler(0, 90, 0), {1, 1, 1}, {0, 0, 1}},
      {{1, 2, 3}, Quaternion::euler(30, 60, 90), {2, 3, 4}, {-1, 0.5f, 2}},
      {{-4, 0, 7}, Quaternion::euler(-10, 200, 5), {1, -1, 0.5f}, {3, 3, 3}},
  };
  for (const Case& c : cases) {
    Matrix4x4 m = Matrix4x4::trs(c.pos, c.rot, c.scl);
    // Worked out without a matrix as the reference: scale first, then rotate, then move. Another
    // order would differ once the scale is uneven.
    Vector3 expected = c.pos + c.rot * scale(c.scl, c.point);
    EXPECT_TRUE(near(m.multiplyPoint(c.point), expected));
    EXPECT_TRUE(near(m.multiplyPoint3x4(c.point), expected));
    // A vector is a direction, so the position is left out while scale and rotation still apply.
    EXPECT_TRUE(near(m.multiplyVector(c.point), c.rot * scale(c.scl, c.point)));
    // The factor on the right acts first, so this product reads scale, rotate, translate.
    EXPECT_TRUE(
        approximately(m, Matrix4x4::translate(c.pos) * Matrix4x4::rotate(c.rot) * Matrix4x4::scale(c.scl)));
    Matrix4x4 inv = m.inverse();
    EXPECT_TRUE(near(inv.multiplyPoint(m.multiplyPoint(c.point)), c.point));
    EXPECT_TRUE(approximately(m * inv, Matrix4x4::identity(), 1e-4f));
    // A rotation has determinant 1 and a translation adds nothing, so the scales alone remain: 2 *
    // 3 * 4 = 24, and -0.5 for the mirrored case.
    EXPECT_NEAR(m.determinant(), c.scl.x * c.scl.y * c.scl.z, 1e-3f);
  }
  // Yaw 90 at (5, 0, -2): local forward lands to the right of the position.
  EXPECT_TRUE(
      near(Matrix4x4::trs({5, 0, -2}, Quaternion::euler(0, 90, 0), Vector3::one()).multiplyPoint({0, 0, 1}),
           {6, 0, -2}));
}

TEST(Matrix, LookAtIsTheInverseCameraTransform) {
  struct Case {
    Vector3 eye, target;
  };
  // The third case looks almost straight down, where the view direction is nearly parallel to up.
  // The last has eye and target in one place, so there is no direction at all.
  const Case cases[] = {{{0, 0, -10}, {0, 0, 0}},
                        {{3, 4, 5}, {-1, 0, 2}},
                        {{0, 10, 0}, {0, 0, 0.001f}},
                        {{1, 1, 1}, {1, 1, 1}}};
  for (const Case& c : cases) {
    Matrix4x4 view = Matrix4x4::lookAt(c.eye, c.target);
    // The camera's own placement in the world, built from a quaternion. The view matrix must undo
    // it, which ties the two conventions together.
    Matrix4x4 camera = Matrix4x4::trs(c.eye, Quaternion::lookRotation(c.target - c.eye), Vector3::one());
    EXPECT_TRUE(approximately(view, camera.inverse(), 1e-4f));
    EXPECT_TRUE(near(view.multiplyPoint(c.eye), Vector3::zero()));
    // With no distance between them the target has no direction to check, so that case stops at
    // the comparisons above.
    if (c.eye != c.target) {
      // The target is straight ahead, on +Z in camera space.
      Vector3 t = view.multiplyPoint(c.target);
      EXPECT_NEAR(t.x, 0.f, 1e-4f);
      EXPECT_NEAR(t.y, 0.f, 1e-4f);
      EXPECT_NEAR(t.z, distance(c.eye, c.target), 1e-4f);
    }
  }
  // Right of the camera is +X in camera space.
  Matrix4x4 view = Matrix4x4::lookAt({0, 0, 0}, {0, 0, 5});
  // A camera at the origin looking along +Z has the identity as its view, so the point comes back
  // unchanged.
  EXPECT_TRUE(near(view.multiplyPoint({1, 2, 3}), {1, 2, 3}));
}

TEST(Matrix, PerspectiveMapsPlusZForwardToDepthMinusOneToOne) {
  Matrix4x4 p = Matrix4x4::perspective(60, 16.f / 9.f, 0.3f, 1000);
  struct Case {
    Vector3 view;
    Vector3 ndc;
  };
  // The 60 degree field of view is vertical, so half of it is 30. At z = 10 the half height is 10
  // * 0.577 = 5.77, and the half width is 16/9 of that, about 10.26.
  float tanHalf = std::tan(30 * kDeg2Rad);
  const Case cases[] = {
      {{0, 0, 0.3f}, {0, 0, -1}},
      {{0, 0, 1000}, {0, 0, 1}},
      {{0, 10 * tanHalf, 10}, {0, 1, 0}},  // top edge of the view at z = 10 (depth checked below)
      {{10 * tanHalf * 16.f / 9.f, 0, 10}, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    Vector3 ndc = p.multiplyPoint(c.view);
    EXPECT_NEAR(ndc.x, c.ndc.x, 1e-4f);
    EXPECT_NEAR(ndc.y, c.ndc.y, 1e-4f);
    // Depth is compared just for points on the axis, at the near and far planes. The edge points
    // list 0 for z, which isn't their real depth.
    if (c.view.x == 0 && c.view.y == 0) {
      EXPECT_NEAR(ndc.z, c.ndc.z, 1e-4f);
    }
  }
  // Depth grows with distance; w is +z.
  EXPECT_LT(p.multiplyPoint({0, 0, 5}).z, p.multiplyPoint({0, 0, 50}).z);
  // Row 3, column 2 copies z into w, and the divide by w then shrinks distant points.
  EXPECT_NEAR(p(3, 2), 1.f, 1e-6f);
  // The box runs from -2 to 2, from -1 to 1 and from 1 to 11 in depth, so opposite corners land on
  // opposite corners of the -1 to 1 cube.
  Matrix4x4 o = Matrix4x4::ortho(-2, 2, -1, 1, 1, 11);
  EXPECT_TRUE(near(o.multiplyPoint({2, 1, 1}), {1, 1, -1}));
  EXPECT_TRUE(near(o.multiplyPoint({-2, -1, 11}), {-1, -1, 1}));
}

}  // namespace
}  // namespace sb
