// Pointer events: which button fires, the down/drag/up sequence with its threshold, and where events go.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/input.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_fixture.h"

namespace sb {
namespace {

// Moves a simulated mouse or fingers over small UI trees and checks which handlers hear what, and
// in which order. Button cases count clicks, while the event tests attach a Journal that appends
// to a shared list, so the order across several objects can be compared as a whole. The steps of a
// gesture build on each other: each mouse or touch call continues the press left by the one
// before. The last tests cover handlers that are not declared and handlers that throw.
TEST(ButtonTest, FiresOnlyWhenActivePressableAndNotBlocked) {
  struct Case {
    const char* name;
    std::function<void(test::UiFixture&, Object& panel, Button&)> setup;
    int clicks;
  };
  const Case cases[] = {
      {"plain", [](auto&, auto&, auto&) {}, 1},
      {"not interactable", [](auto&, auto&, Button& b) { b.interactable = false; }, 0},
      {"disabled", [](auto&, auto&, Button& b) { b.setEnabled(false); }, 0},
      {"parent inactive", [](auto&, Object& p, auto&) { p.setActive(false); }, 0},
      {"group not interactable", [](auto&, Object& p, auto&) { p.addComponent<CanvasGroup>().interactable = false; }, 0},
      {"group lets raycasts through", [](auto&, Object& p, auto&) { p.addComponent<CanvasGroup>().blocksRaycasts = false; }, 0},
      {"group ignored below", [](auto&, Object&, Button& b) {
         // The button's parent is the panel, whose group forbids interaction. The group on the
         // button itself ignores those above it, so the click still counts.
         auto& g = b.object().parent()->addComponent<CanvasGroup>();
         g.interactable = false;
         b.object().addComponent<CanvasGroup>().ignoreParentGroups = true;
       }, 1},
      {"covered by a later sibling", [](test::UiFixture& ui, auto&, auto&) {
         // The image comes after the panel among its siblings and fills the reference screen, so
         // it takes the hit in front of the button.
         ui.image("Cover", nullptr, {400, 300}, {800, 600});
       }, 0},
      {"label on top passes to the button", [](test::UiFixture& ui, auto&, Button& b) {
         // The label is hit first, being a child drawn over the button, but takes no click itself,
         // so the event goes up to the button.
         ui.box("Label", &b.object(), {50, 20}, {100, 40}).addComponent<Text>();
       }, 1},
  };
  for (const Case& c : cases) {
    // Each case changes its tree, so each gets a new one.
    test::UiFixture ui;
    Object& panel = ui.box("Panel", nullptr, {400, 300}, {400, 400});
    Button& b = ui.button("Play", &panel, {200, 200}, {100, 40});
    int clicks = 0;
    b.onClick.addListener([&] { ++clicks; });
    c.setup(ui, panel, b);
    // The panel spans 200 to 600 across and 100 to 500 up, so the button at (200, 200) inside it
    // has its centre here.
    ui.tap({400, 300});
    EXPECT_EQ(clicks, c.clicks) << c.name;
  }
}

TEST(ButtonTest, ReleaseOffTheButtonDoesNotClick) {
  test::UiFixture ui;
  Button& b = ui.button("Play", nullptr, {400, 300}, {100, 40});
  ui.mouse({400, 300}, true);
  EXPECT_TRUE(b.pressed());
  // Moving 5 pixels stays on the button and under the drag threshold, so what prevents the click
  // is the release elsewhere.
  ui.mouse({405, 300}, true);
  ui.mouse({700, 500}, false);
  EXPECT_FALSE(b.pressed());
  EXPECT_EQ(b.clickCount(), 0);
}

/// Journals the pointer events of `mask` it takes, as "name:event".
class Journal : public Component, public PointerHandler {
  SB_COMPONENT(Journal)
 public:
  // The list is kept by reference and must outlive the component; several journals may share one.
  Journal(std::vector<std::string>& out, std::string name, unsigned mask = kAllPointerEvents)
      : out_(out), name_(std::move(name)), mask_(mask) {}
  // Events left out of the mask are not claimed here, so they can pass on to an ancestor that
  // takes them.
  unsigned pointerEvents() const override { return mask_; }
  void onPointerDown(const PointerEventData&) override { note("down"); }
  void onPointerUp(const PointerEventData&) override { note("up"); }
  void onPointerClick(const PointerEventData&) override { note("click"); }
  void onPointerEnter(const PointerEventData&) override { note("enter"); }
  void onPointerExit(const PointerEventData&) override { note("exit"); }
  void onBeginDrag(const PointerEventData& e) override {
    note("beginDrag");
    // Kept so a test can tell the position where the drag began from the one where the button went
    // down.
    beginAt = e.position;
  }
  void onDrag(const PointerEventData&) override { note("drag"); }
  void onEndDrag(const PointerEventData&) override { note("endDrag"); }
  Vector2 beginAt;

 private:
  void note(const char* what) { out_.push_back(name_ + ":" + what); }
  std::vector<std::string>& out_;
  std::string name_;
  unsigned mask_;
};

using Events = std::vector<std::string>;

// The threshold is inclusive: 9 pixels from the press is still a press, 10 is a drag.
TEST(PointerEventsTest, DragBeginsOnlyPastTheThreshold) {
  test::UiFixture ui;
  Events events;
  Journal& j = ui.image("Tool", nullptr, {400, 300}, {200, 200}).addComponent<Journal>(events, "T");
  ui.mouse({400, 300}, true);
  ui.mouse({409, 300}, true);  // 9 px: still a press
  ui.mouse({409, 300}, true);  // no movement: no drag event
  EXPECT_EQ(events, (Events{"T:enter", "T:down"}));
  ui.mouse({410, 300}, true);  // 10 px begins the drag, and drags at once
  ui.mouse({450, 320}, true);
  ui.mouse({450, 320}, false);
  // The same object takes both press and drag, so the drag does not cancel the click. The click
  // comes after the up and before the end of the drag.
  EXPECT_EQ(events, (Events{"T:enter", "T:down", "T:beginDrag", "T:drag", "T:drag", "T:up", "T:click", "T:endDrag",
                            "T:exit"}));
  // The event carries the position that crossed the threshold, not the press position (400, 300).
  EXPECT_EQ(j.beginAt, (Vector2{410, 300}));
}

TEST(PointerEventsTest, TouchesAreSeparatePointers) {
  test::UiFixture ui;
  Events events;
  ui.image("Left", nullptr, {200, 300}, {100, 100}).addComponent<Journal>(events, "L");
  ui.image("Right", nullptr, {600, 300}, {100, 100}).addComponent<Journal>(events, "R");
  Input& in = ui.engine.input();
  in.setTouches({{0, {200, 300}, {}, TouchPhase::Began}, {3, {600, 300}, {}, TouchPhase::Began}});
  ui.frames();
  // A finger missing from the list counts as lifted, so R still gets its up, click and exit and is
  // not left pressed.
  in.setTouches({{0, {200, 300}, {}, TouchPhase::Ended}});  // finger 3 vanishes without an end
  ui.frames();
  in.setTouches({});
  ui.frames();
  EXPECT_EQ(events, (Events{"L:enter", "L:down", "R:enter", "R:down", "L:up", "L:click", "L:exit", "R:up",
                            "R:click", "R:exit"}));
}

TEST(PointerEventsTest, EventsPassUpToTheNearestTakerAndADragInAScrollViewCancelsTheClick) {
  test::UiFixture ui;
  Events events;
  Object& view = ui.image("View", nullptr, {400, 300}, {400, 200});
  ScrollRect& scroll = view.addComponent<ScrollRect>();
  RectTransform& content = RectTransform::of(ui.engine.createObject("Content", &view));
  content.anchorMin = content.anchorMax = content.pivot = {0, 0};
  content.sizeDelta = {1000, 200};
  scroll.content = content;
  scroll.vertical = false;
  Button& level = ui.button("1", &content.object(), {200, 100}, {100, 100});
  // The mask leaves out the drag events. They go up to the scroll view, and because another object
  // takes the drag, the button's press ends with an up and no click.
  level.object().addComponent<Journal>(events, "B", kPointerDown | kPointerUp | kPointerClick | kPointerEnter | kPointerExit);
  ui.box("Label", &level.object(), {50, 50}, {80, 40}).addComponent<Text>();

  ui.mouse({400, 300}, true);
  // 20 pixels from the press begins the drag while the pointer is still on the button, which spans
  // 350 to 450.
  ui.mouse({380, 300}, true);
  ui.mouse({300, 300}, true);
  ui.mouse({300, 300}, false);
  // The finger leaves the button before the content follows it, and is over it again on release.
  EXPECT_EQ(events, (Events{"B:enter", "B:down", "B:up", "B:exit", "B:enter", "B:exit"}));
  EXPECT_EQ(level.clickCount(), 0);
  // Scrolling counts from where the drag began, not from the press: 300 - 380 = -80. The first 20
  // pixels do not move the content.
  EXPECT_NEAR(content.anchoredPosition.x, -80, 1e-3f);

  events.clear();
  // After the shift of 80 the button spans 270 to 370, so this is its centre.
  ui.tap({320, 300});  // the button moved left with the content
  EXPECT_EQ(events, (Events{"B:enter", "B:down", "B:up", "B:click", "B:exit"}));
  EXPECT_EQ(level.clickCount(), 1);
}

/// Overrides a handler without declaring it: still hears events on its own object.
class Undeclared : public Component {
 public:
  // The class is no PointerHandler; it overrides a method that Component itself offers.
  void onPointerDown(const PointerEventData&) override { ++downs; }
  int downs = 0;
};

TEST(PointerEventsTest, UndeclaredHandlersHearTheirOwnObject) {
  test::UiFixture ui;
  Undeclared& u = ui.image("Spot", nullptr, {400, 300}, {50, 50}).addComponent<Undeclared>();
  ui.tap({400, 300});
  EXPECT_EQ(u.downs, 1);
}

// Declares its pointer events, unlike the class above, and fails on the click.
class Throws : public Component, public PointerHandler {
  SB_COMPONENT(Throws)
  SB_POINTER_EVENTS(Throws)
 public:
  void onPointerClick(const PointerEventData&) override { throw std::runtime_error("boom"); }
};

// Both components sit on one object and hear the same click. The exception has to be caught around
// the single handler: otherwise it would escape from the tap or cost the button its click.
TEST(PointerEventsTest, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
  test::UiFixture ui;
  Object& o = ui.image("Both", nullptr, {400, 300}, {50, 50});
  o.addComponent<Throws>();
  Button& b = o.addComponent<Button>();
  ui.tap({400, 300});
  EXPECT_EQ(b.clickCount(), 1);
  EXPECT_TRUE(ui.engine.log().contains("boom"));
}

}  // namespace
}  // namespace sb
