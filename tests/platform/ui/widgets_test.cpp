// Widget value rules: fill amounts, slider ranges, scroll positions, toggles and input fields.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/ui/event_system.h"
#include "platform/ui/input_field.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_fixture.h"

namespace sb {
namespace {

// Checks widget rules through the public interface: a test writes a value or plays pointer and key
// input, then reads back what the widget kept and which listeners heard it. Pointer input goes
// through `ui.mouse`, which sets the position and button and then ticks one frame, so a widget
// reacts during that tick. The canvas has the same size as the screen, so pointer positions and
// box centres share one coordinate system. The input field tests share a fixture and send
// characters straight to the event system.
TEST(ImageTest, FillAmountStaysWithinZeroAndOne) {
  test::UiFixture ui;
  Image& bar = *ui.image("Bar", nullptr, {400, 300}, {200, 20}).getComponent<Image>();
  bar.fillAmount = 1.5f;
  EXPECT_EQ(bar.fillAmount, 1.f);
  bar.fillAmount = 0.25f;
  // Compound assignment works on the stored value and clamps the result: 0.25 + 0.5 is 0.75, then
  // 0.75 - 2 is -1.25 and ends at 0.
  bar.fillAmount += 0.5f;
  EXPECT_FLOAT_EQ(bar.fillAmount, 0.75f);
  bar.fillAmount -= 2.f;
  EXPECT_EQ(bar.fillAmount, 0.f);
  // NaN compares false with every number, so a bare min/max clamp could let it through; the field
  // must read 0 instead.
  bar.fillAmount = std::nanf("");
  EXPECT_EQ(bar.fillAmount, 0.f);
}

TEST(SliderTest, ValueClampsToTheRangeAndRoundsWhenWhole) {
  struct Case {
    float min, max;
    bool whole;
    float set, want;
  };
  // Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. A range given backwards, 5
  // to 1, still works as 1 to 5: 3 stays and 9 becomes 5.
  const Case cases[] = {
      {0, 1, false, 1.5f, 1},   {0, 1, false, -3, 0},    {0, 1, false, .3f, .3f},
      {0, 10, true, 2.5f, 2},   {0, 10, true, 3.5f, 4},  {0, 10, true, 12.7f, 10},
      {5, 1, false, 3, 3},      {5, 1, false, 9, 5},     {0, 1, false, std::nanf(""), 0},
  };
  for (const Case& c : cases) {
    test::UiFixture ui;
    Slider& s = ui.image("S", nullptr, {400, 300}, {200, 20}).addComponent<Slider>();
    // The range comes before the value, because `setValue` clamps against the limits in force when
    // it is called.
    s.minValue = c.min, s.maxValue = c.max, s.wholeNumbers = c.whole;
    s.setValue(c.set);
    EXPECT_FLOAT_EQ(s.value(), c.want) << c.min << ".." << c.max << " set " << c.set;
  }
}

TEST(SliderTest, NotifiesOnlyOnChangeAndReclampsWhenTheRangeMoves) {
  test::UiFixture ui;
  Slider& s = ui.image("S", nullptr, {400, 300}, {200, 20}).addComponent<Slider>();
  std::vector<float> heard;
  s.onValueChanged.addListener([&](float v) { heard.push_back(v); });
  s.setValue(.5f);
  s.setValue(.5f);
  s.setValue(7);
  // Three calls give two notifications: the repeated .5 is silent, and 7 is reported as the
  // clamped 1, not as the raw argument.
  EXPECT_EQ(heard, (std::vector<float>{.5f, 1}));
  s.minValue = 2, s.maxValue = 3;
  // The stored 1 now lies below the new minimum, so it reads as 2 without another `setValue`.
  EXPECT_FLOAT_EQ(s.value(), 2);
}

TEST(SliderTest, PressAndDragSetTheValueFromThePointer) {
  test::UiFixture ui;
  Slider& s = ui.image("S", nullptr, {400, 300}, {200, 20}).addComponent<Slider>();  // x 300..500
  ui.mouse({350, 300}, true);
  // The value is the pointer's share of the width: (350 - 300) / 200 = .25.
  EXPECT_FLOAT_EQ(s.value(), .25f);
  ui.mouse({450, 300}, true);
  EXPECT_FLOAT_EQ(s.value(), .75f);
  ui.mouse({900, 300}, true);  // past the end clamps
  EXPECT_FLOAT_EQ(s.value(), 1);
  // The button is let up first, so that the next press is a new one and not the rest of this drag.
  ui.mouse({900, 300}, false);
  s.interactable = false;
  // On a working slider this press at the left end would give 0; staying at 1 shows it was
  // ignored.
  ui.mouse({300, 300}, true);
  EXPECT_FLOAT_EQ(s.value(), 1);
}

TEST(ScrollRectTest, NormalizedPositionIsNotClampedBySetter) {
  test::UiFixture ui;
  Object& view = ui.box("View", nullptr, {400, 300}, {200, 100});
  ScrollRect& scroll = view.addComponent<ScrollRect>();
  RectTransform& content = RectTransform::of(ui.engine.createObject("Content", &view));
  // With anchors and pivot in one corner, `anchoredPosition.x` is simply how far the content's
  // left edge is from the view's.
  content.anchorMin = content.anchorMax = content.pivot = {0, 0};
  content.sizeDelta = {1200, 100};  // 1000 units hidden
  scroll.content = content;
  for (float n : {0.f, .5f, 1.f, 1.4f, -.3f}) {
    scroll.setHorizontalNormalizedPosition(n);
    EXPECT_NEAR(scroll.horizontalNormalizedPosition(), n, 1e-5f);
    // Scrolling right moves the content left: 1.4 puts it at -1400 and -.3 at +300, both outside
    // the normal range.
    EXPECT_NEAR(content.anchoredPosition.x, -1000 * n, 1e-3f);
  }
  scroll.setHorizontalNormalizedPosition(std::nanf(""));
  // NaN leaves the content where the last loop pass put it, at -.3.
  EXPECT_NEAR(scroll.horizontalNormalizedPosition(), -.3f, 1e-5f);
  scroll.content = nullptr;
  scroll.setVerticalNormalizedPosition(.5f);  // no content: nothing to move
  EXPECT_EQ(scroll.verticalNormalizedPosition(), 0);
}

TEST(ScrollRectTest, DraggingMovesTheContentAndClampsAtTheEnds) {
  test::UiFixture ui;
  Object& view = ui.image("View", nullptr, {400, 300}, {200, 100});
  ScrollRect& scroll = view.addComponent<ScrollRect>();
  scroll.vertical = false;
  RectTransform& content = RectTransform::of(ui.engine.createObject("Content", &view));
  content.anchorMin = content.anchorMax = content.pivot = {0, 0};
  content.sizeDelta = {600, 100};  // 400 hidden
  scroll.content = content;
  ui.mouse({450, 300}, true);
  ui.mouse({440, 300}, true);  // the drag begins here
  // Travel counts from 440, where the drag began, not from the press at 450: 100 / 400 is .25,
  // while 110 / 400 would be .275. The 10 units upwards must not show, as `vertical` is off.
  ui.mouse({340, 310}, true);  // 100 left: a quarter of the hidden width
  EXPECT_NEAR(scroll.horizontalNormalizedPosition(), .25f, 1e-4f);
  EXPECT_EQ(content.anchoredPosition.y, 0);
  // A drag stops at the end, unlike the setter, which accepts positions beyond 1.
  ui.mouse({-900, 310}, true);
  EXPECT_NEAR(scroll.horizontalNormalizedPosition(), 1, 1e-4f);
  ui.mouse({-900, 310}, false);
}

TEST(ToggleTest, ClickFlipsAndShowsTheCheckMark) {
  test::UiFixture ui;
  Object& box = ui.image("Toggle", nullptr, {100, 100}, {40, 40});
  Object& check = ui.engine.createObject("Check", &box);
  Toggle& t = box.addComponent<Toggle>();
  t.graphic = check;
  std::vector<bool> heard;
  t.onValueChanged.addListener([&](bool on) { heard.push_back(on); });
  ui.tap({100, 100});
  // The toggle starts switched on, so the first click turns it off.
  EXPECT_FALSE(t.isOn());
  EXPECT_FALSE(check.activeSelf());
  t.setIsOn(true);
  t.setIsOn(true);
  EXPECT_TRUE(check.activeSelf());
  // The second `setIsOn(true)` changes nothing and so is not heard.
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

// Members initialise in the order written, so `ui` must stay first: the others are built from its
// engine.
struct InputFieldTest : ::testing::Test {
  test::UiFixture ui;
  Object& fieldObject = ui.image("Name", nullptr, {400, 300}, {200, 40});
  InputField& field = fieldObject.addComponent<InputField>();
  Text& label = ui.engine.createObject("Text", &fieldObject).addComponent<Text>();
  std::vector<std::string> ended;
  InputFieldTest() {
    field.textComponent = label;
    field.onEndEdit.addListener([this](std::string s) { ended.push_back(std::move(s)); });
  }
  EventSystem& events() { return ui.engine.service<EventSystem>(); }
};

TEST_F(InputFieldTest, TypingNeedsFocusAndKeepsTheCharacterLimit) {
  field.characterLimit = 4;
  events().typeText("ignored");
  EXPECT_EQ(field.text(), "");
  ui.tap({400, 300});
  ASSERT_TRUE(field.isFocused());
  events().typeText("h\xC3\xA9llo");  // five characters, six bytes
  // The limit counts characters, not bytes: these four characters take five bytes.
  EXPECT_EQ(field.text(), "h\xC3\xA9ll");
  EXPECT_EQ(label.text, field.text());
  ui.engine.input().setKey(Key::Backspace, true);
  ui.frames();
  ui.engine.input().setKey(Key::Backspace, false);
  EXPECT_EQ(field.text(), "h\xC3\xA9l");
  // Three characters are left, so the "!" fits the limit of four only if the control character
  // takes no place.
  events().typeText("\x01!\n");  // control characters dropped, a line break ends the edit
  EXPECT_FALSE(field.isFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"h\xC3\xA9l!"}));
}

TEST_F(InputFieldTest, PressingElsewhereOrHidingEndsTheEdit) {
  ui.tap({400, 300});
  events().typeText("Ann");
  ui.tap({10, 10});
  EXPECT_FALSE(field.isFocused());
  ui.tap({400, 300});
  ui.tap({400, 300});  // a second click on the same field keeps the focus
  EXPECT_TRUE(field.isFocused());
  // No frame runs after this, so hiding must end the edit within the call. The text is still
  // "Ann", yet it is reported a second time.
  fieldObject.setActive(false);
  EXPECT_EQ(ended, (std::vector<std::string>{"Ann", "Ann"}));
  EXPECT_EQ(events().focusedField(), nullptr);
}

}  // namespace
}  // namespace sb
