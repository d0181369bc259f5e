// Rect transforms: anchors, pivots and sizes laid out against the canvas, which scales with the window.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/ui_fixture.h"

namespace sb {
namespace {

// Sets anchors, pivots, offsets and sizes on elements of the fixture's canvas and compares the
// screen rectangles they produce, in pixels with the origin at the bottom left. The table cases
// run at two window sizes, so an offset given in canvas units is seen to grow with the canvas
// scale. Two further tests cover a scaled parent and the scale factor itself.
struct LayoutCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect atReference;  // 800 x 600: one pixel per unit
  Rect atWide;       // 1600 x 600, matched on width: two pixels per unit, 800 x 300 units
};

// Passes within a thousandth of a pixel, since scaled anchors need not come out exact in floats;
// the name tells which case failed.
void expectRect(const Rect& got, const Rect& want, const char* name) {
  EXPECT_NEAR(got.x, want.x, 1e-3f) << name;
  EXPECT_NEAR(got.y, want.y, 1e-3f) << name;
  EXPECT_NEAR(got.width, want.width, 1e-3f) << name;
  EXPECT_NEAR(got.height, want.height, 1e-3f) << name;
}

TEST(RectTransformTest, AnchorsFollowTheScreenSize) {
  // In "top right" the pivot is the element's own top right corner, 10 units in from the canvas
  // corner: x is 800 - 10 - 50 = 740. At two pixels per unit it is 1600 - 20 - 100 = 1480. "Inset"
  // has a negative size, which takes 20 units off the stretched width and height.
  const LayoutCase cases[] = {
      {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {350, 275, 100, 50}, {700, 250, 200, 100}},
      {"stretched", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {0, 0, 800, 600}, {0, 0, 1600, 600}},
      {"inset", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -20}, {10, 10, 780, 580}, {20, 20, 1560, 560}},
      {"top right", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 30}, {740, 560, 50, 30}, {1480, 520, 100, 60}},
      {"bottom bar", {0, 0}, {1, 0}, {.5f, 0}, {0, 20}, {0, 40}, {0, 20, 800, 40}, {0, 40, 1600, 80}},
      {"corner pivot", {.25f, .5f}, {.25f, .5f}, {0, 0}, {0, 0}, {100, 100}, {200, 300, 100, 100},
       {400, 300, 200, 200}},
  };
  for (const LayoutCase& c : cases) {
    test::UiFixture ui;
    RectTransform& rt = *ui.box("E", nullptr, {}, {}).getComponent<RectTransform>();
    rt.anchorMin = c.anchorMin, rt.anchorMax = c.anchorMax, rt.pivot = c.pivot;
    rt.anchoredPosition = c.anchoredPosition, rt.sizeDelta = c.sizeDelta;
    expectRect(rt.screenRect(), c.atReference, c.name);
    // The same element is measured again without running a frame, so screenRect has to reflect the
    // new size at once.
    ui.engine.setScreenSize(1600, 600);
    expectRect(rt.screenRect(), c.atWide, c.name);
  }
}

TEST(RectTransformTest, ChildrenLayOutInsideTheirScaledParent) {
  test::UiFixture ui;
  Object& parent = ui.box("Panel", nullptr, {400, 300}, {200, 100});
  parent.transform().setLocalScale({.5f, .5f, 1});
  RectTransform& child = RectTransform::of(ui.engine.createObject("Close", &parent));
  // The parent's half scale also halves the child's offset and size. From the parent's top right
  // corner (450, 325) the child's corner moves 5 pixels to (445, 320), and its 10 pixel size puts
  // the origin at (435, 310).
  child.anchorMin = child.anchorMax = child.pivot = {1, 1};
  child.anchoredPosition = {-10, -10};
  child.sizeDelta = {20, 20};
  expectRect(parent.getComponent<RectTransform>()->screenRect(), {350, 275, 100, 50}, "parent");
  expectRect(child.screenRect(), {435, 310, 10, 10}, "child");
}

TEST(RectTransformTest, CanvasScaleBlendsWidthAndHeight) {
  test::UiFixture ui;
  ui.engine.setScreenSize(1600, 600);
  EXPECT_FLOAT_EQ(ui.canvas.scaleFactor(), 2);
  ui.canvas.matchWidthOrHeight = 1;
  EXPECT_FLOAT_EQ(ui.canvas.scaleFactor(), 1);
  ui.canvas.matchWidthOrHeight = .5f;
  // Halfway between the width scale 2 and the height scale 1 the blend is geometric: the square
  // root of 2 * 1, about 1.414, not the average 1.5.
  EXPECT_NEAR(ui.canvas.scaleFactor(), std::sqrt(2.f), 1e-5f);
  ui.canvas.referenceResolution = {0, 600};  // bad data keeps one pixel per unit
  EXPECT_FLOAT_EQ(ui.canvas.scaleFactor(), 1);
}

}  // namespace
}  // namespace sb
