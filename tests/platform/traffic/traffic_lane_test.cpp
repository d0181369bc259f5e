// A lane wraps distances into one lap exactly as the remainder of a division by its length would.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "platform/traffic/traffic_lane.h"

namespace sb {
namespace {

TEST(TrafficLaneWrap, EveryDistanceWrapsAsTheRemainderDoes) {
  const TrafficLane lane({{0, 0, 0}, {37.3f, 0, 0}, {37.3f, 0, 21.9f}, {0, 0, 21.9f}}, 10, 1);
  const float L = lane.length();
  ASSERT_GT(L, 0);
  const float inf = std::numeric_limits<float>::infinity();
  for (float d : {0.f, -0.f, 1e-7f, -1e-7f, 3.5f, -3.5f, std::nextafter(L, 0.f), -std::nextafter(L, 0.f), L, -L,
                  std::nextafter(L, inf), -std::nextafter(L, inf), 2.5f * L, -2.5f * L, 1e9f, -1e9f, inf,
                  std::numeric_limits<float>::quiet_NaN()}) {
    const float r = std::fmod(d, L);
    const float want = r < 0 ? r + L : r;
    const float got = lane.wrap(d);
    if (std::isnan(want)) {
      EXPECT_TRUE(std::isnan(got)) << d;
      continue;
    }
    EXPECT_EQ(std::memcmp(&got, &want, sizeof(float)), 0) << d << ": " << got << " against " << want;
  }
}

}  // namespace
}  // namespace sb
