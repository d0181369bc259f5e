// Color constants, lerp and hex parsing; Rect edges, containment and overlap.
#include <gtest/gtest.h>

#include "platform/math/color.h"
#include "platform/math/rect.h"

namespace sb {
namespace {

// Arithmetic treats alpha like the other channels and doesn't clamp: halving white gives alpha
// 0.5, and adding two opaque colours gives alpha 2. Yellow is deliberately checked to differ from
// plain red plus green.
TEST(Color, ConstantsAndOperators) {
  EXPECT_EQ(Color{}, Color::black());
  EXPECT_EQ(Color::clear().a, 0.f);
  EXPECT_EQ(Color::white() * 0.5f, (Color{0.5f, 0.5f, 0.5f, 0.5f}));
  EXPECT_EQ(Color::red() * Color::white(), Color::red());
  EXPECT_EQ(Color::red() + Color::green(), (Color{1, 1, 0, 2}));
  EXPECT_NE(Color::yellow(), (Color{1, 1, 0, 1}));
}

TEST(Color, LerpClamps) {
  EXPECT_EQ(lerp(Color::black(), Color::white(), 0.5f), (Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(lerp(Color::black(), Color::white(), 3.f), Color::white());
  EXPECT_EQ(lerp(Color::black(), Color::white(), -3.f), Color::black());
}

TEST(Color, FromHex) {
  struct Case {
    const char* text;
    bool ok;
    Color out;
  };
  // Accepted text has a leading # and six or eight hex digits in either case. Anything else yields
  // white with ok set to false. The alpha pair 80 is 128, hence 128 / 255.
  const Case cases[] = {
      {"#FF0000", true, Color::red()},
      {"#00ff00", true, Color::green()},
      {"#0000FF80", true, {0, 0, 1, 128 / 255.f}},
      {"#FFFFFF00", true, {1, 1, 1, 0}},
      {"FF0000", false, Color::white()},
      {"#FF00", false, Color::white()},
      {"#GG0000", false, Color::white()},
      {"", false, Color::white()},
      {"#FF0000F", false, Color::white()},
  };
  for (const Case& c : cases) {
    // Starts as the opposite of the expected value, so a flag that fromHex never writes fails the
    // check.
    bool ok = !c.ok;
    Color got = Color::fromHex(c.text, &ok);
    EXPECT_EQ(ok, c.ok) << c.text;
    EXPECT_EQ(got, c.out) << c.text;
  }
  EXPECT_EQ(Color::fromHex("#123456"), Color::fromHex("#123456FF"));
  EXPECT_EQ(Color::fromHex("#12AB56C0").toHex(), "#12AB56C0");
}

TEST(Rect, EdgesContainsOverlaps) {
  // The fields are x, y, width and height, so the right edge is 10 + 30 = 40 and the centre is (10
  // + 15, 20 + 20).
  Rect r{10, 20, 30, 40};
  EXPECT_EQ(r.xMin(), 10.f);
  EXPECT_EQ(r.xMax(), 40.f);
  EXPECT_EQ(r.yMin(), 20.f);
  EXPECT_EQ(r.yMax(), 60.f);
  EXPECT_EQ(r.center(), (Vector2{25, 40}));
  struct Case {
    Vector2 p;
    bool in;
  };
  // The minimum edges belong to the rectangle and the maximum edges don't, so two rectangles side
  // by side never both contain a point.
  const Case cases[] = {
      {{10, 20}, true}, {{39.9f, 59.9f}, true}, {{40, 30}, false}, {{20, 60}, false}, {{5, 30}, false}};
  for (const Case& c : cases) EXPECT_EQ(r.contains(c.p), c.in) << c.p.x << "," << c.p.y;
  EXPECT_TRUE(r.overlaps({30, 50, 100, 100}));
  EXPECT_FALSE(r.overlaps({40, 20, 10, 10}));  // sharing an edge is not overlapping
  EXPECT_FALSE(r.overlaps({0, 0, 5, 5}));
  // Takes two corners instead of a size: width 4 - 1 = 3 and height 6 - 2 = 4.
  EXPECT_EQ(Rect::minMaxRect(1, 2, 4, 6), (Rect{1, 2, 3, 4}));
}

}  // namespace
}  // namespace sb
