// Scalar helpers: clamped lerp, no overshoot, angle wrapping, half-even rounding, the spring.
#include "platform/math/mathf.h"

#include <gtest/gtest.h>

namespace sb {
namespace {

TEST(Mathf, RoundToIntHalfToEven) {
  struct Case {
    float in;
    int out;
  };
  // Exact halves go to the even neighbour, so 0.5 gives 0 while 1.5 and 2.5 both give 2. Values
  // beyond int saturate and NaN gives 0, since a plain cast of either would be undefined
  // behaviour.
  const Case cases[] = {{0.5f, 0},
                        {1.5f, 2},
                        {2.5f, 2},
                        {3.5f, 4},
                        {-0.5f, 0},
                        {-1.5f, -2},
                        {-2.5f, -2},
                        {2.4f, 2},
                        {2.6f, 3},
                        {-2.6f, -3},
                        {0.f, 0},
                        {7.f, 7},
                        {1e20f, std::numeric_limits<int>::max()},
                        {-1e20f, std::numeric_limits<int>::min()},
                        {std::nanf(""), 0}};
  for (const Case& c : cases) EXPECT_EQ(roundToInt(c.in), c.out) << c.in;
  EXPECT_EQ(round(2.5f), 2.f);
  EXPECT_EQ(round(-3.5f), -4.f);
  EXPECT_EQ(floorToInt(-0.5f), -1);
  EXPECT_EQ(ceilToInt(-0.5f), 0);
  EXPECT_EQ(ceilToInt(1.01f), 2);
}

// The interpolation factor is clamped except in lerpUnclamped. Equal bounds in inverseLerp would
// divide zero by zero, so 0 is the agreed result.
TEST(Mathf, LerpClampsAndInverseLerp) {
  EXPECT_EQ(lerp(0, 10, 0.5f), 5.f);
  EXPECT_EQ(lerp(0, 10, 2.f), 10.f);
  EXPECT_EQ(lerp(0, 10, -1.f), 0.f);
  EXPECT_EQ(lerpUnclamped(0, 10, 2.f), 20.f);
  EXPECT_EQ(inverseLerp(10, 20, 15), 0.5f);
  EXPECT_EQ(inverseLerp(10, 20, 30), 1.f);
  EXPECT_EQ(inverseLerp(5, 5, 5), 0.f);
  EXPECT_EQ(clamp(5, 0, 3), 3);
  EXPECT_EQ(clamp01(-2.f), 0.f);
}

// The step is a largest distance, not a fixed one: from 0 to 10 a step of 30 lands on 10. The sign
// comes from the direction of the target, so a positive step also moves downwards.
TEST(Mathf, MoveTowardsNeverOvershoots) {
  struct Case {
    float from, to, step, out;
  };
  const Case cases[] = {{0, 10, 3, 3}, {0, 10, 30, 10}, {10, 0, 3, 7},
                        {0, 1, 1, 1},  {5, 5, 1, 5},    {0, -1, 0.25f, -0.25f}};
  for (const Case& c : cases) EXPECT_EQ(moveTowards(c.from, c.to, c.step), c.out) << c.from << "->" << c.to;
}

TEST(Mathf, Angles) {
  struct Case {
    float a, b, delta;
  };
  // The difference takes the shorter way round: 0 to 270 is -90, and 350 to 10 is 20. Half a turn
  // stays at +180, and full turns such as 720 drop out.
  const Case cases[] = {{0, 90, 90},    {0, 270, -90}, {350, 10, 20},
                        {10, 350, -20}, {0, 180, 180}, {720, 1, 1}};
  for (const Case& c : cases) EXPECT_NEAR(deltaAngle(c.a, c.b), c.delta, 1e-4f) << c.a << "->" << c.b;
  // The result isn't wrapped: it is the start plus part of the 20 degree arc, so 350 + 10 gives
  // 360.
  EXPECT_NEAR(lerpAngle(350, 10, 0.5f), 360.f, 1e-4f);
  EXPECT_NEAR(lerpAngle(350, 10, 2.f), 370.f, 1e-4f);
  // Within reach, the target itself is returned, so the second call gives 10 and not the
  // equivalent 370.
  EXPECT_NEAR(moveTowardsAngle(350, 10, 5), 355.f, 1e-4f);
  EXPECT_NEAR(moveTowardsAngle(350, 10, 50), 10.f, 1e-4f);
  EXPECT_NEAR(repeat(370, 360), 10.f, 1e-4f);
  EXPECT_NEAR(repeat(-10, 360), 350.f, 1e-4f);
  // The value runs up to the length and back, with a period of 4 here: 3 is one past the top,
  // giving 1, and 5 is one into the next cycle, also giving 1.
  EXPECT_NEAR(pingPong(3, 2), 1.f, 1e-5f);
  EXPECT_NEAR(pingPong(5, 2), 1.f, 1e-5f);
}

TEST(Mathf, SignAndApproximately) {
  // Zero counts as positive, so code that multiplies by the sign never loses its value to a zero.
  EXPECT_EQ(sign(0.f), 1.f);
  EXPECT_EQ(sign(-0.1f), -1.f);
  EXPECT_EQ(sign(3.f), 1.f);
  EXPECT_TRUE(approximately(1.f, 1.f + 1e-7f));
  EXPECT_FALSE(approximately(1.f, 1.001f));
  EXPECT_TRUE(approximately(0.f, 0.f));
  EXPECT_NEAR(kRad2Deg * kPi, 180.f, 1e-4f);
}

// The curve is 3t^2 - 2t^3 with t clamped. At 0.5 it gives 0.75 - 0.25 = 0.5, hence 5.
TEST(Mathf, SmoothStep) {
  EXPECT_EQ(smoothStep(0, 10, 0), 0.f);
  EXPECT_EQ(smoothStep(0, 10, 1), 10.f);
  EXPECT_NEAR(smoothStep(0, 10, 0.5f), 5.f, 1e-5f);
  EXPECT_EQ(smoothStep(0, 10, 2), 10.f);
}

TEST(Mathf, SmoothDampConvergesWithoutOvershoot) {
  struct Case {
    float from, to, smoothTime, maxSpeed;
  };
  const Case cases[] = {
      {0, 10, 0.3f, kInfinity}, {10, -5, 1.f, kInfinity}, {0, 100, 0.2f, 20.f}, {3, 3, 0.5f, kInfinity}};
  for (const Case& c : cases) {
    // The velocity is passed by reference and carries over from frame to frame, so it has to start
    // at zero for each case.
    float x = c.from, v = 0;
    float prevDist = std::fabs(c.to - c.from);
    // Ten seconds of frames. The case limited to 20 units per second needs at least five of them
    // to cover 100 units, which leaves time to settle.
    for (int i = 0; i < 60 * 10; ++i) {
      float before = x;
      x = smoothDamp(x, c.to, v, c.smoothTime, 1.f / 60.f, c.maxSpeed);
      float dist = std::fabs(c.to - x);
      EXPECT_LE(dist, prevDist + 1e-5f);
      // At a limit of 20 a frame may move about 0.333. With an infinite limit this bound is
      // infinite too and constrains nothing.
      EXPECT_LE(std::fabs(x - before), c.maxSpeed / 60.f + 1e-3f);
      ASSERT_TRUE(c.to >= c.from ? x <= c.to : x >= c.to) << "overshoot at frame " << i;
      prevDist = dist;
    }
    EXPECT_NEAR(x, c.to, 1e-3f);
  }
  // A paused frame changes nothing and keeps the velocity finite.
  float v = 2.f;
  EXPECT_EQ(smoothDamp(1, 1, v, 0.3f, 0.f), 1.f);
  EXPECT_EQ(v, 2.f);
}

}  // namespace
}  // namespace sb
