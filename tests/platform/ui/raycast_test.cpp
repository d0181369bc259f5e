// The UI raycast: topmost first in draw order, canvas groups, masks, and the world raycasters below the UI.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_fixture.h"

namespace sb {
namespace {

// Asks the event system for everything under a point and compares the names, topmost first. The UI
// tests change the drawing order, activity, groups and masks between queries on the same tree, so
// each expectation depends on the changes made before it. The last test adds fake raycasters,
// whose hits follow those of the UI by descending priority.
struct RaycastTest : ::testing::Test {
  test::UiFixture ui;
  // Keeps the order of the hits and repeats a name that was hit twice, so a comparison also
  // catches duplicates.
  std::vector<std::string> namesAt(Vector2 p) {
    std::vector<std::string> out;
    for (const auto& h : ui.engine.service<EventSystem>().raycastAll(p)) out.push_back(h.object->name());
    return out;
  }
};

TEST_F(RaycastTest, TopmostFirstInDrawOrder) {
  Object& back = ui.image("Back", nullptr, {400, 300}, {400, 400});
  ui.image("BackChild", &back, {200, 200}, {100, 100});
  ui.image("Front", nullptr, {400, 300}, {50, 50});
  // Order 5 puts this canvas above the fixture's own and -1 puts the next one below it, although
  // both are created later.
  Object& top = ui.makeCanvas("Popup", 5);
  ui.image("Dialog", &top, {400, 300}, {20, 20});
  Object& lower = ui.makeCanvas("Hud", -1);
  ui.image("Gauge", &lower, {400, 300}, {20, 20});
  EXPECT_EQ(namesAt({400, 300}), (std::vector<std::string>{"Dialog", "Front", "BackChild", "Back", "Gauge"}));

  back.setAsLastSibling();  // now drawn after Front, with its child
  EXPECT_EQ(namesAt({400, 300}), (std::vector<std::string>{"Dialog", "BackChild", "Back", "Front", "Gauge"}));
  // Back spans 200 to 600 across and 100 to 500 up. This point is near its corner, outside
  // BackChild (350 to 450 across) and the small images in the middle.
  EXPECT_EQ(namesAt({210, 110}), (std::vector<std::string>{"Back"}));
  EXPECT_TRUE(namesAt({799, 599}).empty());
}

TEST_F(RaycastTest, OnlyActiveEnabledTargetsOutsideLettingGroupsAreHit) {
  Object& panel = ui.box("Panel", nullptr, {400, 300}, {300, 300});
  Object& a = ui.image("A", &panel, {150, 150}, {100, 100});
  // Made the first sibling, it is drawn before the panel and lies beneath A; it shows whether a
  // query passes through A.
  ui.image("Under", nullptr, {400, 300}, {10, 10}).setAsFirstSibling();
  EXPECT_EQ(namesAt({400, 300}), (std::vector<std::string>{"A", "Under"}));

  a.getComponent<Image>()->raycastTarget = false;
  EXPECT_EQ(namesAt({400, 300}), (std::vector<std::string>{"Under"}));
  a.getComponent<Image>()->raycastTarget = true;
  a.getComponent<Image>()->setEnabled(false);
  EXPECT_EQ(namesAt({400, 300}), (std::vector<std::string>{"Under"}));
  a.getComponent<Image>()->setEnabled(true);

  CanvasGroup& group = panel.addComponent<CanvasGroup>();
  group.alpha = 0;  // invisible still blocks
  EXPECT_EQ(namesAt({400, 300}), (std::vector<std::string>{"A", "Under"}));
  group.blocksRaycasts = false;
  EXPECT_EQ(namesAt({400, 300}), (std::vector<std::string>{"Under"}));
  CanvasGroup& inner = a.addComponent<CanvasGroup>();
  // The panel's group still lets raycasts through, but the inner group cuts A off from it, so A is
  // hit again.
  inner.ignoreParentGroups = true;
  EXPECT_EQ(namesAt({400, 300}), (std::vector<std::string>{"A", "Under"}));
  inner.setEnabled(false);
  // An inactive parent takes A out of the query whatever the groups say.
  panel.setActive(false);
  EXPECT_EQ(namesAt({400, 300}), (std::vector<std::string>{"Under"}));
}

TEST_F(RaycastTest, AMaskHidesChildrenOutsideItsRect) {
  Object& view = ui.box("View", nullptr, {400, 300}, {100, 100});  // 350..450
  view.addComponent<RectMask>();
  // The view has no image of its own, so only the child is listed.
  ui.image("Inside", &view, {50, 50}, {40, 40});
  // The child's centre is 200 from the view's left edge at 350, so at x 550. The mask ends at 450,
  // which hides all of it.
  ui.image("Outside", &view, {200, 50}, {40, 40});  // at x 530..570
  EXPECT_EQ(namesAt({400, 300}), (std::vector<std::string>{"Inside"}));
  EXPECT_TRUE(namesAt({550, 300}).empty());
}

// Reports the same object at any position, so the order in the result can come only from the
// priority and not from geometry.
class FakeRaycaster : public PointerRaycaster {
 public:
  FakeRaycaster(Object& hit, int priority) : hit_(hit), priority_(priority) {}
  void raycast(Vector2, std::vector<RaycastHit2DResult>& out) override { out.push_back({hit_, {1, 2, 0}, 0, 5}); }
  int priority() const override { return priority_; }

 private:
  // Held as a Ref because the test destroys the object while this raycaster is still registered
  // and goes on reporting it.
  Ref<Object> hit_;
  int priority_;
};

TEST_F(RaycastTest, WorldHitsComeAfterTheUiInRaycasterPriority) {
  ui.image("Button", nullptr, {400, 300}, {10, 10});
  Object& low = ui.engine.createObject("Ground");
  Object& high = ui.engine.createObject("Sponge");
  FakeRaycaster a(low, 0), b(high, 3);
  EventSystem& events = ui.engine.service<EventSystem>();
  // The lower priority is registered first, so registration order alone would give the wrong
  // result.
  events.registerRaycaster(a);
  events.registerRaycaster(b);
  events.registerRaycaster(b);  // twice counts once
  EXPECT_EQ(namesAt({400, 300}), (std::vector<std::string>{"Button", "Sponge", "Ground"}));
  ui.engine.destroyImmediate(high);  // a dead hit is dropped
  events.unregisterRaycaster(a);
  EXPECT_EQ(namesAt({400, 300}), (std::vector<std::string>{"Button"}));
  // The raycasters are locals while the engine belongs to the fixture and outlives them, so both
  // must be unregistered before the test returns. One call is enough for the one registered twice.
  events.unregisterRaycaster(b);
}

}  // namespace
}  // namespace sb
