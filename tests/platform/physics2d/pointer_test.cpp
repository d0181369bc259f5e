// Press, drag and release reach objects with 2D colliders through the raycaster; point queries and their order.
#include "fixture.h"
#include "platform/ui/event_system.h"

namespace sb::test {
namespace {

/// Follows the finger as the game's tools do, writing each pointer event it gets.
class Draggable : public Component, public PointerHandler {
  SB_COMPONENT(Draggable)
  SB_POINTER_EVENTS(Draggable)
 public:
  // The journal is held by reference, so it has to outlive this component.
  explicit Draggable(Journal& journal) : journal_(journal) {}
  void onPointerDown(const PointerEventData& e) override {
    journal_.push_back("down");
    pressedAt = e.worldPosition;
  }
  void onBeginDrag(const PointerEventData&) override { journal_.push_back("begin"); }
  void onDrag(const PointerEventData& e) override {
    journal_.push_back("drag");
    // The object's centre goes straight to the pointer's world point, with no grab offset kept. A
    // press 0.2 m right of the centre therefore ends with the centre exactly under the finger.
    transform().setPosition(toVector3(view->screenToWorld(e.position)));
  }
  void onEndDrag(const PointerEventData&) override { journal_.push_back("end"); }
  void onPointerUp(const PointerEventData&) override { journal_.push_back("up"); }
  Vector3 pressedAt;
  // Set this before the first drag, because onDrag dereferences it. A plain press never touches
  // it.
  const OrthoView2D* view = nullptr;

 private:
  Journal& journal_;
};

struct PointerTest : Physics2DTest {
  // The raycaster below takes this view in its initializer, and members initialise in declaration
  // order, so the view has to stay above it.
  OrthoView2D view{{0, 0}, 5, {1280, 720}, -10};  // 72 pixels per metre
  Physics2DRaycaster raycaster{engine, view};
  Input& input = engine.input();

  // One call is one frame of input: position and button are set first so that the tick sees both.
  // The flag is a held state, so a press is the first call with true after a call with false.
  void pointer(Vector2 worldPoint, bool held) {
    input.setPointerPosition(view.worldToScreen(worldPoint));
    input.setPointerButton(0, held);
    engine.tick(1.0 / 60);
  }
};

TEST_F(PointerTest, PressDragAndReleaseMoveAKinematicNozzle) {
  world.setGravity({0, 0});
  Object& nozzle = body("Nozzle", {1, 0}, RigidbodyType2D::Kinematic);
  circle(nozzle, 0.5f);
  auto& tool = nozzle.addComponent<Draggable>(journal);
  tool.view = &view;

  // The press lands about 0.22 m from the centre at (1, 0), inside the 0.5 m circle but off
  // centre, so pressedAt can be told from the object's own position.
  pointer({1.2f, 0.1f}, true);
  ASSERT_EQ(journal, Journal{"down"});
  EXPECT_NEAR(tool.pressedAt.x, 1.2f, 1e-3f);
  EXPECT_NEAR(tool.pressedAt.y, 0.1f, 1e-3f);
  // Ten moves of 0.2 m, from x = 1.4 to 3.2. The first gives both "begin" and "drag", which is why
  // ten drags are counted and not nine.
  for (int i = 1; i <= 10; ++i) pointer({1.2f + 0.2f * static_cast<float>(i), 0.1f}, true);
  // The release repeats the last position, so it adds no eleventh drag.
  pointer({3.2f, 0.1f}, false);
  EXPECT_EQ(journal.front(), "down");
  EXPECT_EQ(journal[1], "begin");
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "drag"), 10);
  EXPECT_EQ(journal[journal.size() - 2], "up");
  EXPECT_EQ(journal.back(), "end");
  EXPECT_NEAR(nozzle.transform().position().x, 3.2f, 1e-3f);
  // onDrag writes the transform alone, so this checks that the rigidbody has taken over the new
  // position.
  EXPECT_NEAR(nozzle.getComponent<Rigidbody2D>()->position().x, 3.2f, 1e-3f);

  // The collider went with the object: a press at its new place finds it, its old place is empty.
  journal.clear();
  pointer({1, 0}, true);
  // Without this release the button would stay held, and the next call would not count as a new
  // press.
  pointer({1, 0}, false);
  EXPECT_TRUE(journal.empty());
  pointer({3.2f, 0}, true);
  EXPECT_EQ(journal, Journal{"down"});
}

TEST_F(PointerTest, HitsComeNearestFirstAndHonourLayersAndEnabledFlags) {
  // The circles share one centre in x and y and differ in depth and layer, so a single point hits
  // them all and depth alone decides the order.
  auto make = [&](const char* name, float z, int layer) -> CircleCollider2D& {
    Object& o = build::object(engine, name).at({0, 0, z}).layer(layer);
    return circle(o, 1);
  };
  // Created out of depth order, so creation order can't pass for sorting.
  make("Back", 2, 0);
  make("Front", -1, 0);
  auto& middle = make("Middle", 0, 0);
  make("OtherLayer", -2, 5);
  std::vector<RaycastHit2DResult> hits;
  raycaster.raycast(view.worldToScreen({0.5f, 0.5f}), hits);
  std::vector<std::string> names;
  for (auto& h : hits) names.push_back(h.object->name());
  EXPECT_EQ(names, (std::vector<std::string>{"OtherLayer", "Front", "Middle", "Back"}));
  // Distance is measured along z from the view at -10: Front at -1 gives 9.
  EXPECT_FLOAT_EQ(hits[1].distance, 9);

  middle.setEnabled(false);
  // The mask keeps layer 0, which drops OtherLayer, and the disabled Middle drops out by itself.
  auto found = world.overlapPointAll({0.5f, 0.5f}, 1u << 0);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0]->object().name(), "Front");
  EXPECT_EQ(found[1]->object().name(), "Back");
  EXPECT_TRUE(world.overlapPointAll({1, 1}).empty());
  // (1, 1) is 1.41 m from the centre, outside the 1 m circles, but a 0.5 m query circle spans the
  // 0.41 m gap. With no mask given, layer 5 counts again, which makes three.
  EXPECT_EQ(world.overlapCircleAll({1, 1}, 0.5f).size(), 3u);
  // Pixel (640, 360) is the world origin in this fixture's view, inside three enabled circles, yet
  // with an empty second argument the query finds nothing.
  EXPECT_TRUE(world.overlapPointAllAtScreen({640, 360}, {}).empty());
}

}  // namespace
}  // namespace sb::test
