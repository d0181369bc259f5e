// The seedable random source and its range rules.
#include <gtest/gtest.h>

#include "platform/core/random.h"

namespace sb {
namespace {

// Draws many values from generators with fixed seeds and checks their bounds, their repeatability
// and the length of random points. As the seeds never change, a run gives the same result each
// time.
TEST(Random, WholeNumberRangesExcludeTheMaximumAndFloatRangesIncludeIt) {
  Random r(7);
  bool sawMin = false, sawMaxMinusOne = false;
  float lo = 1, hi = 0;
  for (int i = 0; i < 20000; ++i) {
    int v = r.range(0, 3);
    ASSERT_TRUE(v >= 0 && v < 3);
    sawMin |= v == 0;
    sawMaxMinusOne |= v == 2;
    float f = r.range(0.f, 1.f);
    ASSERT_TRUE(f >= 0.f && f <= 1.f);
    lo = std::min(lo, f), hi = std::max(hi, f);
  }
  EXPECT_TRUE(sawMin && sawMaxMinusOne);
  EXPECT_LT(lo, 0.001f);
  EXPECT_GT(hi, 0.999f);
  // An empty or reversed range gives its first argument back.
  EXPECT_EQ(r.range(5, 5), 5);
  EXPECT_EQ(r.range(5, 2), 5);
}

TEST(Random, TheSameSeedGivesTheSameSequence) {
  Random a(42), b(42), c(43);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.nextBits(), b.nextBits());
  // c has drawn nothing yet, so this compares the first values of two seeds.
  EXPECT_NE(Random(42).nextBits(), c.nextBits());
}

TEST(Random, PointsInsideTheUnitSphere) {
  Random r(1);
  // The small excess over 1 allows for float rounding.
  for (int i = 0; i < 1000; ++i) EXPECT_LE(r.insideUnitSphere().magnitude(), 1.0001f);
}

}  // namespace
}  // namespace sb
