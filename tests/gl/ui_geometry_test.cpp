// Filled-image shapes cover the share of the image their fill amount says; sliced images keep their border.
#include <gtest/gtest.h>

#include <cmath>

#include "gl/ui_geometry.h"

namespace gl {
namespace {

using M = sb::Image::FillMethod;

// Sums half the absolute cross product of each three points, so winding does not matter.
// Overlapping triangles count twice, which makes an overlap show up as too large an area.
float area(const std::vector<sb::Vector2>& t) {
  float a = 0;
  for (std::size_t i = 0; i + 2 < t.size(); i += 3)
    a += std::abs((t[i + 1].x - t[i].x) * (t[i + 2].y - t[i].y) - (t[i + 2].x - t[i].x) * (t[i + 1].y - t[i].y)) / 2;
  return a;
}
// The plain mean of the corners, not weighted by area: enough to tell which side a shape lies on,
// not its exact centre. An empty list returns early and avoids dividing by zero.
sb::Vector2 centroid(const std::vector<sb::Vector2>& t) {
  sb::Vector2 c;
  for (auto p : t) c += p;
  return t.empty() ? c : c / static_cast<float>(t.size());
}

TEST(FillShape, AreaAndSideFollowMethodOriginAndDirection) {
  struct Case {
    M method;
    // What it selects depends on the method: 0 and 1 are left and right for Horizontal, bottom and
    // top for Vertical. Radial360 starts at the bottom for 0 and at the top for 2.
    int origin;
    float amount;
    bool clockwise;
    float area;
    sb::Vector2 side;  ///< the covered part lies towards this point
  };
  // The unit square has y upwards. Radial360 from the bottom, clockwise, covers the left half at
  // 0.5; counter-clockwise it covers the right half.
  const Case cases[] = {
      {M::Horizontal, 0, 0.3f, true, 0.3f, {0, 0.5f}},   {M::Horizontal, 1, 0.3f, true, 0.3f, {1, 0.5f}},
      {M::Vertical, 0, 0.6f, true, 0.6f, {0.5f, 0}},     {M::Vertical, 1, 0.2f, true, 0.2f, {0.5f, 1}},
      {M::Radial360, 0, 0.5f, true, 0.5f, {0, 0.5f}},    {M::Radial360, 0, 0.5f, false, 0.5f, {1, 0.5f}},
      {M::Radial360, 0, 0.25f, true, 0.25f, {0, 0}},     {M::Radial360, 2, 0.25f, true, 0.25f, {1, 1}},
      {M::Radial180, 0, 0.5f, true, 0.5f, {0, 0.5f}},    {M::Radial90, 0, 0.5f, true, 0.5f, {0.5f, 1}},
      {M::Radial90, 0, 1, true, 1, {0.5f, 0.5f}},        {M::Radial360, 1, 1, true, 1, {0.5f, 0.5f}},
      {M::Radial360, 3, 0, true, 0, {0.5f, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.method) << " origin " << c.origin << " amount "
                                      << c.amount << (c.clockwise ? " cw" : " ccw"));
    const auto tris = fillTriangles(c.method, c.origin, c.amount, c.clockwise);
    EXPECT_NEAR(area(tris), c.area, 2e-3f);
    for (auto p : tris) EXPECT_TRUE(p.x >= 0 && p.x <= 1 && p.y >= 0 && p.y <= 1);
    // An empty shape has no side, and a full one is centred on the middle, so neither can be
    // tested for direction.
    if (c.area > 0 && c.area < 1) {
      const sb::Vector2 m = centroid(tris), mid{0.5f, 0.5f};
      // Positive when the shape's mean lies in the same half of the square as `side`, seen from
      // the middle.
      EXPECT_GT(sb::dot(m - mid, c.side - mid), 0) << "covered the wrong side";
    }
  }
}

TEST(FillShape, AlignmentPlacesABlockInsideItsRect) {
  // Spans x 10 to 110 and y 20 to 70, so a 20 x 10 block in the upper left starts at y = 70 - 10 =
  // 60, and a centred one at x = 10 + 80 / 2 = 50.
  const sb::Rect r{10, 20, 100, 50};
  EXPECT_EQ(alignIn(r, {20, 10}, sb::TextAnchor::UpperLeft), (sb::Vector2{10, 60}));
  EXPECT_EQ(alignIn(r, {20, 10}, sb::TextAnchor::MiddleCenter), (sb::Vector2{50, 40}));
  EXPECT_EQ(alignIn(r, {20, 10}, sb::TextAnchor::LowerRight), (sb::Vector2{90, 20}));
  // The largest square inside is 50 wide, which leaves 25 on each side: x = 10 + 25 = 35.
  EXPECT_EQ(fitAspect(r, 1), (sb::Rect{35, 20, 50, 50}));
}

TEST(SlicedShape, BordersKeepTheirSizeOrShrinkTogetherAndTheWholeRectIsCovered) {
  struct Case {
    const char* name;
    sb::Rect rect;
    sb::SpriteBorder border;
    float scale;
    float left, right;  ///< expected screen widths of the left and right columns
  };
  const sb::Vector2 sprite{32, 32};
  // Only part of the texture, so code that assumes uv from 0 to 1 fails the range checks.
  const sb::Rect uv{0.25f, 0.5f, 0.5f, 0.25f};
  // In "too_narrow" the borders need 8 + 4 = 12 but the rect is 6 wide, so both are halved to 4
  // and 2. "scaled" doubles them to 16 and 8.
  for (const Case& c : {Case{"roomy", {10, 20, 200, 80}, {8, 8, 4, 8}, 1, 8, 4},
                        Case{"scaled", {10, 20, 200, 80}, {8, 8, 4, 8}, 2, 16, 8},
                        Case{"too_narrow", {0, 0, 6, 80}, {8, 8, 4, 8}, 1, 4, 2},
                        Case{"no_border", {0, 0, 50, 50}, {}, 1, 0, 0}}) {
    SCOPED_TRACE(c.name);
    const auto v = slicedTriangles(c.rect, uv, c.border, sprite, c.scale);
    ASSERT_EQ(v.size() % 3, 0u);
    float covered = 0;
    // Each starts at the opposite edge, so if no vertex carries the border's uv, the measured
    // column is the full width and the check fails.
    float leftColumn = c.rect.xMax(), rightColumn = c.rect.xMin();
    for (std::size_t i = 0; i < v.size(); i += 3) {
      const sb::Vector2 a = v[i].position, b = v[i + 1].position, d = v[i + 2].position;
      covered += std::abs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) / 2;
      // For a left border of 8 in 32 pixels the column ends at u = 0.25 + 8 / 32 * 0.5 = 0.375;
      // for a right border of 4 it begins at 0.75 - 4 / 32 * 0.5 = 0.6875.
      for (std::size_t k = i; k < i + 3; ++k) {
        EXPECT_GE(v[k].uv.x, uv.xMin() - 1e-5f);
        EXPECT_LE(v[k].uv.x, uv.xMax() + 1e-5f);
        // The texture's border column ends at border / sprite pixels of the sprite's uv width.
        if (std::abs(v[k].uv.x - (uv.xMin() + c.border.left / sprite.x * uv.width)) < 1e-5f && c.border.left > 0)
          leftColumn = std::min(leftColumn, v[k].position.x);
        if (std::abs(v[k].uv.x - (uv.xMax() - c.border.right / sprite.x * uv.width)) < 1e-5f && c.border.right > 0)
          rightColumn = std::max(rightColumn, v[k].position.x);
      }
    }
    // Together with the border checks this catches gaps and overlaps, since either changes the
    // summed area.
    EXPECT_NEAR(covered, c.rect.width * c.rect.height, 0.01f);
    if (c.left > 0) {
      EXPECT_NEAR(leftColumn - c.rect.xMin(), c.left, 1e-3f);
    }
    if (c.right > 0) {
      EXPECT_NEAR(c.rect.xMax() - rightColumn, c.right, 1e-3f);
    }
  }
}

}  // namespace
}  // namespace gl
