// Quaternions: the axis convention, Euler order and 0..360 read-back, look rotation, interpolation.
#include "platform/math/quaternion.h"

#include <gtest/gtest.h>

namespace sb {
namespace {

::testing::AssertionResult near(Vector3 a, Vector3 b, float eps = 1e-5f) {
  // Both vectors go into the failure message, since a bare EXPECT_TRUE would hide how far apart
  // they are.
  if (approximately(a, b, eps)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z << ")";
}

::testing::AssertionResult sameRotation(Quaternion a, Quaternion b, float degrees = 1e-3f) {
  // Compares rotations and not components, with the tolerance in degrees, so a quaternion and its
  // negation count as equal here.
  if (approximately(a, b, degrees)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "rotations differ by " << angle(a, b) << " degrees";
}

TEST(Quaternion, RotationDirections) {
  struct Case {
    Quaternion q;
    Vector3 in, out;
  };
  // Fixes the sign of each axis: a positive turn about up takes forward to right, one about right
  // takes forward down, and one about forward takes right to up. The final rows cover odd axes: a
  // zero axis gives no rotation, and an axis of length 5 acts like a unit one.
  const Case cases[] = {
      {Quaternion::angleAxis(90, Vector3::up()), Vector3::forward(), Vector3::right()},
      {Quaternion::angleAxis(90, Vector3::up()), Vector3::right(), Vector3::back()},
      {Quaternion::angleAxis(-90, Vector3::up()), Vector3::forward(), Vector3::left()},
      {Quaternion::angleAxis(90, Vector3::right()), Vector3::forward(), Vector3::down()},
      {Quaternion::angleAxis(90, Vector3::right()), Vector3::up(), Vector3::forward()},
      {Quaternion::angleAxis(90, Vector3::forward()), Vector3::right(), Vector3::up()},
      {Quaternion::angleAxis(90, Vector3::forward()), Vector3::up(), Vector3::left()},
      {Quaternion::angleAxis(180, Vector3::up()), Vector3::forward(), Vector3::back()},
      {Quaternion::euler(0, 90, 0), Vector3::forward(), Vector3::right()},
      {Quaternion::euler(90, 0, 0), Vector3::forward(), Vector3::down()},
      {Quaternion::euler(0, 0, 90), Vector3::right(), Vector3::up()},
      // Z first, then X, then Y: right -> up (z 90) -> forward (x 90) -> right (y 90).
      {Quaternion::euler(90, 90, 90), Vector3::right(), Vector3::right()},
      {Quaternion::euler(90, 90, 90), Vector3::forward(), Vector3::down()},  // z keeps it, x turns it down
      {Quaternion::identity(), Vector3{1, 2, 3}, Vector3{1, 2, 3}},
      {Quaternion::angleAxis(90, Vector3::zero()), Vector3{1, 2, 3}, Vector3{1, 2, 3}},
      {Quaternion::angleAxis(90, Vector3{0, 5, 0}), Vector3::forward(), Vector3::right()},
  };
  for (const Case& c : cases) EXPECT_TRUE(near(c.q * c.in, c.out));
}

// In a product the right factor acts first, so Y * X * Z turns about Z, then X, then Y. Code that
// swaps the factors still passes for single-axis angles, which is why most of the inputs mix all
// three.
TEST(Quaternion, EulerOrderIsYTimesXTimesZ) {
  const Vector3 angles[] = {{10, 20, 30}, {-45, 170, 80}, {89, -30, 400}, {0, 0, 0}, {270, 90, 45}};
  for (Vector3 e : angles) {
    Quaternion expected = Quaternion::angleAxis(e.y, Vector3::up()) *
                          Quaternion::angleAxis(e.x, Vector3::right()) *
                          Quaternion::angleAxis(e.z, Vector3::forward());
    EXPECT_TRUE(sameRotation(Quaternion::euler(e), expected));
  }
}

TEST(Quaternion, EulerReadBackIn0To360) {
  struct Case {
    Vector3 in, out;
  };
  // Negative angles gain a full turn, so -45 reads 315, and whole turns read 0. A pitch past the
  // pole is folded back: 100 becomes 80 with y and z both turned by 180, which is the same
  // rotation.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{10, 20, 30}, {10, 20, 30}},
      {{-90, 0, 0}, {270, 0, 0}},
      {{0, -45, 0}, {0, 315, 0}},
      {{0, 0, -10}, {0, 0, 350}},
      {{0, 360, 0}, {0, 0, 0}},
      {{0, 720, 0}, {0, 0, 0}},
      {{-30, -60, -90}, {330, 300, 270}},
      {{100, 0, 0}, {80, 180, 180}},
      {{45, 190, 359}, {45, 190, 359}},
      {{0, 180, 0}, {0, 180, 0}},
      {{30, 0, 180}, {30, 0, 180}},
      // At the poles z reads 0 and y carries the turn (y - z at x = 90, y + z at x = 270).
      {{90, 30, 10}, {90, 20, 0}},
      {{-90, 30, 10}, {270, 40, 0}},
      {{90, 0, 0}, {90, 0, 0}},
  };
  for (const Case& c : cases) {
    Vector3 got = Quaternion::euler(c.in).eulerAngles();
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(got[i], 0.f);
      // The upper bound is strict, so rounding that lands on a full turn must read as 0 and not
      // 360.
      EXPECT_LT(got[i], 360.f);
      // Comparing through deltaAngle lets a reading of 359.999 match an expected 0, which a plain
      // difference would reject.
      EXPECT_NEAR(deltaAngle(got[i], c.out[i]), 0.f, 2e-3f)
          << "in (" << c.in.x << ", " << c.in.y << ", " << c.in.z << ") axis " << i << " got " << got[i];
    }
  }
}

// Compares the rebuilt rotation with the first one instead of the angles, because different
// triples can describe the same rotation. The x steps of 15 pass exactly through -90 and 90, where
// y and z turn about the same line.
TEST(Quaternion, EulerRoundTripOverAGrid) {
  for (float x = -180; x <= 180; x += 15)
    for (float y = -360; y <= 360; y += 40)
      for (float z = -180; z <= 180; z += 35) {
        Quaternion q = Quaternion::euler(x, y, z);
        Vector3 e = q.eulerAngles();
        for (int i = 0; i < 3; ++i) {
          // ASSERT ends the test at the first bad grid point, which keeps one fault from printing
          // thousands of failures.
          ASSERT_GE(e[i], 0.f);
          ASSERT_LT(e[i], 360.f);
        }
        ASSERT_TRUE(sameRotation(Quaternion::euler(e), q)) << x << " " << y << " " << z;
      }
}

TEST(Quaternion, LookRotation) {
  struct Case {
    Vector3 forward, up;
  };
  // Some directions aren't unit length and some up vectors aren't perpendicular to forward. The
  // last case has a tilted up, which has to roll the result.
  const Case cases[] = {{{0, 0, 1}, {0, 1, 0}}, {{1, 0, 0}, {0, 1, 0}},   {{0, 0, -1}, {0, 1, 0}},
                        {{1, 1, 1}, {0, 1, 0}}, {{-3, -2, 5}, {0, 1, 0}}, {{0, 0, 1}, {1, 1, 0}}};
  for (const Case& c : cases) {
    Quaternion q = Quaternion::lookRotation(c.forward, c.up);
    Vector3 f = c.forward.normalized();
    // Forward is matched exactly, while up is just a hint that settles the roll.
    EXPECT_TRUE(near(q * Vector3::forward(), f));
    // right = cross(up, forward): the turned right has no up component, the turned up leans towards up.
    Vector3 right = q * Vector3::right();
    EXPECT_TRUE(near(right, cross(c.up, f).normalized()));
    // The turned up can't equal the hint when the hint leans along forward, so it must merely
    // point to the same side.
    EXPECT_GT(dot(q * Vector3::up(), c.up), 0.f);
  }
  EXPECT_TRUE(sameRotation(Quaternion::lookRotation(Vector3::right()), Quaternion::euler(0, 90, 0)));
  EXPECT_TRUE(sameRotation(Quaternion::lookRotation(Vector3::back()), Quaternion::euler(0, 180, 0)));
  // Looking down by 45 degrees is a positive x angle, in line with the turn about right that takes
  // forward to down.
  EXPECT_TRUE(sameRotation(Quaternion::lookRotation(Vector3{0, -1, 1}), Quaternion::euler(45, 0, 0)));
  // Degenerate inputs fail soft.
  EXPECT_EQ(Quaternion::lookRotation(Vector3::zero()), Quaternion::identity());
  // Forward is parallel to the default up here, so their cross product is zero and can't supply a
  // right vector. The requested direction must still be met, whatever the roll.
  EXPECT_TRUE(near(Quaternion::lookRotation(Vector3::up()) * Vector3::forward(), Vector3::up()));
  EXPECT_TRUE(
      near(Quaternion::euler(Quaternion::lookRotation(Vector3::up()).eulerAngles()) * Vector3::forward(),
           Vector3::up()));
  EXPECT_NEAR(Quaternion::lookRotation(Vector3::down()).eulerAngles().x, 90.f, 1e-3f);
}

TEST(Quaternion, FromToRotation) {
  struct Case {
    Vector3 a, b;
  };
  // The two opposite pairs are the hard cases: their cross product is zero, so it gives no axis
  // for the half turn. The final pair is already aligned and needs no turn.
  const Case cases[] = {{{0, 0, 1}, {1, 0, 0}},
                        {{1, 2, 3}, {-2, 0, 1}},
                        {{0, 0, 1}, {0, 0, -1}},
                        {{0, 1, 0}, {0, -1, 0}},
                        {{1, 0, 0}, {1, 0, 0}}};
  // Both sides are normalized because a rotation can match directions but not lengths.
  for (const Case& c : cases)
    EXPECT_TRUE(near(Quaternion::fromToRotation(c.a, c.b) * c.a.normalized(), c.b.normalized()));
  // Forward to back turns about up.
  EXPECT_TRUE(sameRotation(Quaternion::fromToRotation(Vector3::forward(), Vector3::back()),
                           Quaternion::euler(0, 180, 0)));
  // A zero vector has no direction to turn from, so the result is exactly the identity.
  EXPECT_EQ(Quaternion::fromToRotation(Vector3::zero(), Vector3::up()), Quaternion::identity());
}

TEST(Quaternion, InverseAndComposition) {
  Quaternion a = Quaternion::euler(10, 40, 70), b = Quaternion::euler(-20, 100, 5);
  Vector3 v{1, 2, 3};
  // Applying a * b equals applying b first and a second. The looser tolerance leaves room for the
  // rounding of several products.
  EXPECT_TRUE(near((a * b) * v, a * (b * v), 1e-4f));
  EXPECT_TRUE(near(a.inverse() * (a * v), v, 1e-4f));
  EXPECT_TRUE(sameRotation(a * a.inverse(), Quaternion::identity()));
  EXPECT_EQ(Quaternion{}.normalized(), Quaternion::identity());
  // A zero quaternion has no length to divide by, so normalizing or inverting it falls back to the
  // identity instead of producing NaN.
  EXPECT_EQ((Quaternion{0, 0, 0, 0}).normalized(), Quaternion::identity());
  EXPECT_EQ((Quaternion{0, 0, 0, 0}).inverse(), Quaternion::identity());
  // The length is the square root of 8, so this becomes about (0, 0.707, 0, 0.707).
  Quaternion n = Quaternion{0, 2, 0, 2}.normalized();
  EXPECT_NEAR(dot(n, n), 1.f, 1e-6f);
}

TEST(Quaternion, AnglesAndAngleAxis) {
  struct Case {
    Quaternion a, b;
    float degrees;
  };
  // The angle between rotations lies in 0..180, so a yaw of 270 is 90 away from the identity. The
  // 0.01 degree case is there for precision: the cosine of its half angle is about 1 - 4e-9, which
  // a float rounds to 1, and an arc cosine of that would give 0.
  const Case cases[] = {
      {Quaternion::identity(), Quaternion::euler(0, 90, 0), 90},
      {Quaternion::euler(0, 10, 0), Quaternion::euler(0, 350, 0), 20},
      {Quaternion::identity(), Quaternion::euler(0, 180, 0), 180},
      {Quaternion::identity(), Quaternion::euler(0, 270, 0), 90},
      {Quaternion::euler(30, 0, 0), Quaternion::euler(30, 0, 0), 0},
      {Quaternion::identity(), Quaternion::angleAxis(0.01f, Vector3::up()), 0.01f},
  };
  for (const Case& c : cases) EXPECT_NEAR(angle(c.a, c.b), c.degrees, 1e-3f);
  // q and -q are the same rotation.
  Quaternion q = Quaternion::euler(10, 20, 30);
  // Negating all four components leaves the rotation unchanged, so comparing component by
  // component would wrongly tell these apart.
  EXPECT_TRUE(approximately(q, Quaternion{-q.x, -q.y, -q.z, -q.w}));
  EXPECT_FALSE(approximately(q, Quaternion::identity()));

  float deg;
  Vector3 axis;
  // The axis comes back with unit length although it went in with length 2.
  Quaternion::angleAxis(70, Vector3{0, 0, 2}).toAngleAxis(deg, axis);
  EXPECT_NEAR(deg, 70.f, 1e-3f);
  EXPECT_TRUE(near(axis, Vector3::forward()));
  // An angle past 180 keeps its own axis and isn't turned into 90 degrees about down.
  Quaternion::angleAxis(270, Vector3::up()).toAngleAxis(deg, axis);
  EXPECT_NEAR(deg, 270.f, 1e-3f);
  EXPECT_TRUE(near(axis, Vector3::up()));
  // The identity has no axis of its own, so right is returned as a fixed choice with an angle of
  // exactly 0.
  Quaternion::identity().toAngleAxis(deg, axis);
  EXPECT_EQ(deg, 0.f);
  EXPECT_EQ(axis, Vector3::right());
}

TEST(Quaternion, SlerpAndLerpClampAndNormalize) {
  Quaternion a = Quaternion::identity(), b = Quaternion::euler(0, 90, 0);
  struct Case {
    float t, yaw;
  };
  // The factor is clamped, so 2 ends at 90 degrees and -1 stays at 0.
  const Case cases[] = {{0, 0}, {0.5f, 45}, {1, 90}, {2, 90}, {-1, 0}, {0.25f, 22.5f}};
  for (const Case& c : cases) {
    Quaternion s = slerp(a, b, c.t);
    EXPECT_TRUE(sameRotation(s, Quaternion::euler(0, c.yaw, 0))) << "slerp t " << c.t;
    // A squared length of 1 shows that the blend is a proper rotation and can be applied without
    // scaling.
    EXPECT_NEAR(dot(s, s), 1.f, 1e-5f);
    Quaternion l = lerp(a, b, c.t);
    EXPECT_NEAR(dot(l, l), 1.f, 1e-5f);
    // At t = 0.25 lerp reaches about 21.6 degrees where slerp gives 22.5, so the tolerance is far
    // wider than for slerp.
    EXPECT_NEAR(angle(a, l), c.yaw, 1.5f) << "lerp t " << c.t;  // nlerp's speed is not uniform
  }
  // Without the clamp, a factor of 2 carries on past the target, from 90 to 180 degrees.
  EXPECT_TRUE(sameRotation(slerpUnclamped(a, b, 2), Quaternion::euler(0, 180, 0)));
  // The shorter arc: 350 to 10 goes through 0.
  EXPECT_TRUE(sameRotation(slerp(Quaternion::euler(0, 350, 0), Quaternion::euler(0, 10, 0), 0.5f), a));
  Quaternion negB{-b.x, -b.y, -b.z, -b.w};
  // The negated end is the same rotation but has a negative dot product with a. The blend must
  // flip one sign, or it would travel the long way round and miss 45.
  EXPECT_TRUE(sameRotation(slerp(a, negB, 0.5f), Quaternion::euler(0, 45, 0)));
  EXPECT_TRUE(sameRotation(lerp(a, negB, 0.5f), Quaternion::euler(0, 45, 0)));
  // Non-unit inputs still give a unit result.
  Quaternion big{0, 0, 0, 5};
  // An input of length 5 would outweigh the other end and stretch the result if the lengths
  // weren't evened out.
  Quaternion s = slerp(big, b, 0.5f);
  EXPECT_NEAR(dot(s, s), 1.f, 1e-5f);
}

TEST(Quaternion, RotateTowardsNeverOvershoots) {
  Quaternion from = Quaternion::identity(), to = Quaternion::euler(0, 90, 0);
  struct Case {
    float step, remaining;
  };
  // A step beyond the remaining 90 degrees stops at the target. A negative step turns away from
  // it, so -30 leaves 120, and -500 stops at 180, the farthest a rotation can be.
  const Case cases[] = {{10, 80}, {90, 0}, {500, 0}, {0, 90}, {-30, 120}, {-500, 180}};
  for (const Case& c : cases)
    EXPECT_NEAR(angle(rotateTowards(from, to, c.step), to), c.remaining, 1e-3f) << c.step;
  // With no angle left to cover there is nothing to divide the step by, and the target is expected
  // back exactly, not just within a tolerance.
  EXPECT_EQ(rotateTowards(to, to, 5), to);
}

}  // namespace
}  // namespace sb
