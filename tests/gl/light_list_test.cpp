// The lights chosen for one draw: only those that reach it and light its layer, nearest first, capped.
#include <gtest/gtest.h>

#include <algorithm>

#include "gl/light_list.h"

namespace gl {
namespace {

// Builds small sets of lights, asks pickLights() for those that matter to one box and compares the
// chosen indices. The first test covers reach, spot direction and layer mask, the second the cap
// when far more lights reach the box than one draw takes. An index refers to a position in the
// input vector, so the order of the lights in each test matters.
LocalLight point(sb::Vector3 at, float range) {
  LocalLight l;
  l.position = at;
  l.range = range;
  l.color = sb::Color::white();
  return l;
}

LocalLight spot(sb::Vector3 at, sb::Vector3 dir, float range, float cosHalf) {
  LocalLight l = point(at, range);
  l.direction = dir.normalized();
  l.cosOuter = cosHalf;
  // The inner cone's cosine lies halfway between 1 and the outer one: 0.9 outside gives 0.95
  // inside.
  l.cosInner = (1 + cosHalf) / 2;
  return l;
}

// Only the first count entries of the index array are filled, so the rest must not be read.
std::vector<int> picked(const LightPick& p) { return {p.index.begin(), p.index.begin() + p.count}; }
std::vector<int> sorted(std::vector<int> v) {
  std::sort(v.begin(), v.end());
  return v;
}

TEST(LightList, OnlyLightsThatReachTheBoxAndItsLayerAreChosen) {
  const sb::Bounds box{{0, 0, 0}, {1, 1, 1}};
  // Reach is range against distance to the box: from y = 4 a range of 5 gets to it, while from y =
  // 8 it ends at y = 3, above the box.
  std::vector<LocalLight> lights{
      point({0, 4, 0}, 5),                            // 0: reaches
      point({0, 8, 0}, 5),                            // 1: too far
      spot({0, 0, -6}, {0, 0, 1}, 10, 0.9f),          // 2: points at the box
      spot({0, 0, -6}, {0, 0, -1}, 10, 0.9f),         // 3: points away
      point({2, 0, 0}, 3),                            // 4: reaches, but only layer 3
  };
  // Bit 3 alone is set, so this lamp is dropped for layer 0 even though it is close enough.
  lights[4].cullingMask = 1 << 3;
  EXPECT_EQ(sorted(picked(pickLights(lights, box, {0, 0, -20}, 0))), (std::vector<int>{0, 2}));
  const auto onLayer3 = picked(pickLights(lights, box, {0, 0, -20}, 3));
  EXPECT_NE(std::find(onLayer3.begin(), onLayer3.end(), 4), onLayer3.end());
}

TEST(LightList, ManyLightsAreCappedKeepingThoseNearestTheDrawAndTheEye) {
  const sb::Bounds ground{{0, 0, 0}, {200, 0.1f, 200}};
  std::vector<LocalLight> lamps;
  // The lamps stand 10 apart from x = -150 to x = 140, all within reach of the wide ground.
  for (int i = 0; i < 30; ++i) lamps.push_back(point({static_cast<float>(i) * 10 - 150, 5, 0}, 20));
  const sb::Vector3 eye{0, 2, 0};
  const LightPick pick = pickLights(lamps, ground, eye, 0);
  ASSERT_EQ(pick.count, kMaxLightsPerDraw);
  // The eye and the ground's centre are both at x = 0. Nine lamps lie between -40 and 40, and the
  // picked ones must come from these.
  for (int i : picked(pick)) EXPECT_LE(std::abs(lamps[static_cast<std::size_t>(i)].position.x), 40) << i;
}

}  // namespace
}  // namespace gl
