// Vector2 and Vector3: operators, normalizing, angles, projections, move-towards and the spring.
#include "platform/math/vector.h"

#include <gtest/gtest.h>

namespace sb {
namespace {

// Checks each pair through approximately, whose bare true or false would say nothing useful on
// failure, so both vectors are streamed out in full.
void expectNear(Vector3 a, Vector3 b, float eps = 1e-5f) {
  EXPECT_TRUE(approximately(a, b, eps))
      << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z << ")";
}

TEST(Vector, OperatorsAndConstants) {
  Vector3 a{1, 2, 3};
  EXPECT_EQ(a + Vector3::one(), (Vector3{2, 3, 4}));
  EXPECT_EQ(a - a, Vector3::zero());
  EXPECT_EQ(2.f * a, a * 2.f);
  EXPECT_EQ(a / 2.f, (Vector3{0.5f, 1, 1.5f}));
  EXPECT_EQ(-a, (Vector3{-1, -2, -3}));
  // Up adds 1 to y, so {1, 2, 3} becomes {1, 3, 3} and doubling gives {2, 6, 6}; the index checks
  // below read and write this changed value.
  a += Vector3::up();
  a *= 2;
  EXPECT_EQ(a, (Vector3{2, 6, 6}));
  EXPECT_EQ(a[0], 2.f);
  a[2] = 9;
  EXPECT_EQ(a.z, 9.f);
  EXPECT_NE(a, Vector3::zero());
  // The operand order matters: swapping the two negates a cross product, so this line would then
  // give left instead of right.
  EXPECT_EQ(cross(Vector3::up(), Vector3::forward()), Vector3::right());
  EXPECT_EQ(cross(Vector3::right(), Vector3::up()), Vector3::forward());
  EXPECT_EQ(Vector3::left(), -Vector3::right());
  EXPECT_EQ(Vector3::back(), -Vector3::forward());
  EXPECT_EQ(Vector3::down(), -Vector3::up());
  EXPECT_EQ(scale(Vector3{1, 2, 3}, Vector3{2, 3, 4}), (Vector3{2, 6, 12}));
  EXPECT_EQ(min(Vector3{1, 5, 3}, Vector3{2, 3, 4}), (Vector3{1, 3, 3}));
  EXPECT_EQ(max(Vector3{1, 5, 3}, Vector3{2, 3, 4}), (Vector3{2, 5, 4}));
  EXPECT_EQ(Vector2::up() + Vector2::right(), Vector2::one());
  EXPECT_EQ(toVector3(Vector2{1, 2}), (Vector3{1, 2, 0}));
}

TEST(Vector, Normalized) {
  expectNear((Vector3{3, 0, 4}).normalized(), {0.6f, 0, 0.8f});
  // A length of 1e-6 already counts as zero: the result is the zero vector, not {1, 0, 0}, and a
  // true zero vector gives no NaN.
  EXPECT_EQ((Vector3{1e-6f, 0, 0}).normalized(), Vector3::zero());
  EXPECT_EQ(Vector3::zero().normalized(), Vector3::zero());
  EXPECT_NEAR((Vector2{3, 4}).magnitude(), 5.f, 1e-6f);
  EXPECT_EQ((Vector2{3, 4}).sqrMagnitude(), 25.f);
  EXPECT_EQ(distance(Vector3{1, 1, 1}, Vector3{1, 1, 3}), 2.f);
}

TEST(Vector, LerpAndMoveTowards) {
  // The factor is clamped to 0..1, so 2 stops at the end point and -1 at the start, while
  // lerpUnclamped carries on to 20.
  EXPECT_EQ(lerp(Vector3::zero(), Vector3{10, 0, 0}, 2.f), (Vector3{10, 0, 0}));
  EXPECT_EQ(lerp(Vector3::zero(), Vector3{10, 0, 0}, -1.f), Vector3::zero());
  EXPECT_EQ(lerpUnclamped(Vector3::zero(), Vector3{10, 0, 0}, 2.f), (Vector3{20, 0, 0}));
  struct Case {
    Vector3 from, to;
    float step;
    Vector3 out;
  };
  // {3, 4, 0} is 5 long, so a step of 5 just arrives and 2.5 goes halfway. A step of 30 over 10 m
  // must stop at the target, and equal points must not divide by their zero distance.
  const Case cases[] = {
      {{0, 0, 0}, {10, 0, 0}, 3, {3, 0, 0}}, {{0, 0, 0}, {10, 0, 0}, 30, {10, 0, 0}},
      {{0, 0, 0}, {3, 4, 0}, 5, {3, 4, 0}},  {{0, 0, 0}, {3, 4, 0}, 2.5f, {1.5f, 2, 0}},
      {{1, 1, 1}, {1, 1, 1}, 1, {1, 1, 1}},  {{0, 0, 0}, {0, 0, 1}, 0, {0, 0, 0}},
  };
  for (const Case& c : cases) expectNear(moveTowards(c.from, c.to, c.step), c.out);
  EXPECT_EQ(moveTowards(Vector2{0, 0}, Vector2{1, 0}, 5), (Vector2{1, 0}));
}

TEST(Vector, Angles) {
  struct Case {
    Vector3 a, b;
    float unsignedDeg, signedAboutUp;
  };
  // Turning from +z to +x is positive about up, and to -x negative. Exactly opposite vectors have
  // no natural sign and are expected as +180; a zero vector gives 0.
  const Case cases[] = {
      {{0, 0, 1}, {1, 0, 0}, 90, 90}, {{0, 0, 1}, {-1, 0, 0}, 90, -90}, {{0, 0, 1}, {0, 0, -1}, 180, 180},
      {{0, 0, 1}, {1, 0, 1}, 45, 45}, {{1, 0, 0}, {2, 0, 0}, 0, 0},     {{0, 0, 0}, {1, 0, 0}, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(angle(c.a, c.b), c.unsignedDeg, 1e-4f);
    EXPECT_NEAR(signedAngle(c.a, c.b, Vector3::up()), c.signedAboutUp, 1e-4f);
  }
  // Small angles stay accurate.
  EXPECT_NEAR(angle(Vector3{1, 0, 0}, Vector3{1, 1e-4f, 0}), 1e-4f * kRad2Deg, 1e-6f);
  EXPECT_NEAR(signedAngle(Vector2{1, 0}, Vector2{0, 1}), 90.f, 1e-4f);
  EXPECT_NEAR(signedAngle(Vector2{1, 0}, Vector2{0, -1}), -90.f, 1e-4f);
  EXPECT_NEAR(angle(Vector2{1, 0}, Vector2{-1, 0}), 180.f, 1e-4f);
}

TEST(Vector, ProjectReflectClamp) {
  // The axis length cancels out: dot 8 over squared length 4 is 2, times {0, 2, 0} gives {0, 4,
  // 0}.
  expectNear(project(Vector3{3, 4, 5}, Vector3{0, 2, 0}), {0, 4, 0});
  expectNear(project(Vector3{3, 4, 5}, Vector3::zero()), Vector3::zero());
  expectNear(projectOnPlane(Vector3{3, 4, 5}, Vector3::up()), {3, 0, 5});
  expectNear(reflect(Vector3{1, -1, 0}, Vector3::up()), {1, 1, 0});
  expectNear(clampMagnitude(Vector3{0, 0, 10}, 2), {0, 0, 2});
  expectNear(clampMagnitude(Vector3{0, 0, 1}, 2), {0, 0, 1});
  // Exact equality, because a vector already within the limit has to come back untouched rather
  // than rescaled.
  EXPECT_EQ(clampMagnitude(Vector2{3, 4}, 10), (Vector2{3, 4}));
}

TEST(Vector, SmoothDampConvergesWithoutOvershoot) {
  Vector3 target{10, -4, 2};
  Vector3 x{}, v{};
  float prev = distance(x, target);
  for (int i = 0; i < 600; ++i) {
    // The cap of 15 units a second allows 0.25 per step of 1/60 s, and a distance that grew again
    // would be an overshoot.
    Vector3 before = x;
    x = smoothDamp(x, target, v, 0.3f, 1.f / 60.f, 15.f);
    float d = distance(x, target);
    EXPECT_LE(d, prev + 1e-5f);
    EXPECT_LE(distance(x, before), 15.f / 60.f + 1e-3f);
    prev = d;
  }
  expectNear(x, target, 1e-3f);
}

}  // namespace
}  // namespace sb
