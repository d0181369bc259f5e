// The colour picker: HSV conversion, and presses and drags by mouse and touch on its two parts.
#include "platform/ui/colour_picker.h"

#include <gtest/gtest.h>

#include "platform/ui/ui_fixture.h"

namespace {

using sb::Color;

TEST(ColourPickerHsv, RoundTripsThePrimariesGreysAndAMix) {
  struct Case {
    Color rgb;
    sb::Hsv hsv;
  };
  const Case cases[] = {
      {{1, 0, 0, 1}, {0, 1, 1}},          {{0, 1, 0, 1}, {1.f / 3, 1, 1}},  {{0, 0, 1, 1}, {2.f / 3, 1, 1}},
      {{1, 1, 0, 1}, {1.f / 6, 1, 1}},    {{1, 0, 1, 1}, {5.f / 6, 1, 1}},  {{0.5f, 0.5f, 0.5f, 1}, {0, 0, 0.5f}},
      {{0, 0, 0, 1}, {0, 0, 0}},          {{0.2f, 0.4f, 0.8f, 1}, {0.6111f, 0.75f, 0.8f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rgb.r << " " << c.rgb.g << " " << c.rgb.b);
    const sb::Hsv h = sb::toHsv(c.rgb);
    EXPECT_NEAR(h.h, c.hsv.h, 1e-3f);
    EXPECT_NEAR(h.s, c.hsv.s, 1e-3f);
    EXPECT_NEAR(h.v, c.hsv.v, 1e-3f);
    const Color back = sb::fromHsv(h);
    EXPECT_NEAR(back.r, c.rgb.r, 1e-4f);
    EXPECT_NEAR(back.g, c.rgb.g, 1e-4f);
    EXPECT_NEAR(back.b, c.rgb.b, 1e-4f);
  }
}

/// A picker over the whole canvas: the square spans x 300..500, y 250..450; the hue bar x 300..500, y 190..210.
struct Picker : ::testing::Test, sb::test::UiFixture {
  sb::ColorPicker* picker = nullptr;
  std::vector<Color> heard;
  Picker() {
    sb::Object& root = box("Picker", nullptr, {400, 300}, {800, 600});
    picker = &root.addComponent<sb::ColorPicker>();
    picker->svSquare = &sb::RectTransform::of(image("Square", &root, {400, 350}, {200, 200}));
    picker->hueBar = &sb::RectTransform::of(image("Hue", &root, {400, 200}, {200, 20}));
    picker->svBase = image("Square", &root, {400, 350}, {200, 200}).getComponent<sb::Image>();
    picker->svBase->raycastTarget = false;
    picker->setValueWithoutNotify({1, 0, 0, 1});
    picker->onValueChanged.push_back([this](Color c) { heard.push_back(c); });
    frames();
  }
  void drag(sb::Vector2 from, sb::Vector2 to) {
    mouse(from, true);
    for (int i = 1; i <= 8; ++i) mouse(sb::lerp(from, to, static_cast<float>(i) / 8), true);
    mouse(to, false);
  }
  void touch(sb::Vector2 at, sb::TouchPhase phase) {
    engine.input().setTouches({{0, at, {}, phase}});
    frames();
  }
};

TEST_F(Picker, APressInTheSquareSetsSaturationAndValueAndIsHeard) {
  tap({400, 300});  // half across, a quarter up
  const sb::Hsv h = picker->hsv();
  EXPECT_NEAR(h.h, 0, 1e-3f);
  EXPECT_NEAR(h.s, 0.5f, 0.01f);
  EXPECT_NEAR(h.v, 0.25f, 0.01f);
  ASSERT_FALSE(heard.empty());
  EXPECT_NEAR(heard.back().r, 0.25f, 0.01f);
  EXPECT_NEAR(heard.back().g, 0.125f, 0.01f);
}

TEST_F(Picker, ADragKeepsToThePartItBeganOn) {
  // From the hue bar up across the square: only the hue moves, clamped to the bar's end.
  drag({300, 200}, {450, 400});
  EXPECT_NEAR(picker->hsv().h, 0.75f, 0.01f);
  EXPECT_NEAR(picker->hsv().s, 1, 1e-3f);
  EXPECT_NEAR(picker->hsv().v, 1, 1e-3f);
  EXPECT_EQ(picker->svBase->color.b, 1) << "the square shows the new hue";
  // From the square down past its foot: black, and the hue stays.
  drag({450, 400}, {450, 100});
  EXPECT_NEAR(picker->hsv().h, 0.75f, 0.01f);
  EXPECT_NEAR(picker->hsv().v, 0, 1e-3f);
}

TEST_F(Picker, ATouchPicksAsTheMouseDoes) {
  touch({499, 449}, sb::TouchPhase::Began);
  touch({350, 449}, sb::TouchPhase::Moved);
  touch({350, 449}, sb::TouchPhase::Ended);
  engine.input().setTouches({});
  frames();
  EXPECT_NEAR(picker->hsv().s, 0.25f, 0.02f);
  EXPECT_NEAR(picker->hsv().v, 1, 0.01f);
}

TEST_F(Picker, NothingChangesWhenItIsNotInteractableOrThePressMissesBothParts) {
  tap({100, 100});
  picker->interactable = false;
  tap({400, 300});
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(picker->value().r, 1);
}

}  // namespace
