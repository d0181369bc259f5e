// Kept world bounds: a renderer whose parent chain moves, turns, scales or changes reports it on the same frame.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/resources.h"

namespace sb {
namespace {

struct CachedBoundsTest : ::testing::Test {
  Engine engine;
  // At the origin looking along +Z, 60 degrees vertical at 16:9.
  Camera& camera = engine.createObject("Camera").addComponent<Camera>();

  void frame() { engine.tick(1.0 / 60); }
  static void expectBox(const Bounds& b, Vector3 center, Vector3 extents) {
    EXPECT_TRUE(approximately(b.center, center, 1e-4f))
        << "center (" << b.center.x << ", " << b.center.y << ", " << b.center.z << ")";
    EXPECT_TRUE(approximately(b.extents, extents, 1e-4f))
        << "extents (" << b.extents.x << ", " << b.extents.y << ", " << b.extents.z << ")";
  }
};

TEST_F(CachedBoundsTest, EveryChangeUpTheChainShowsOnTheSameFrame) {
  Object& grand = engine.createObject("Grand");
  Object& parent = engine.createObject("Parent", &grand);
  parent.transform().setLocalPosition({0, 0, 10});
  Object& cube = engine.createObject("Cube", &parent);
  auto& r = cube.addComponent<MeshRenderer>();
  r.mesh = engine.service<Resources>().primitive(PrimitiveType::Box);
  r.watchVisibility();
  frame();
  ASSERT_TRUE(r.isVisible());
  expectBox(r.bounds(), {0, 0, 10}, {0.5f, 0.5f, 0.5f});

  // A turn two links up carries the box behind the camera.
  grand.transform().setLocalEulerAngles({0, 180, 0});
  expectBox(r.bounds(), {0, 0, -10}, {0.5f, 0.5f, 0.5f});
  frame();
  EXPECT_FALSE(r.isVisible());

  // Moved into a parent that sits to the side, just past the edge of the view, keeping local values.
  Object& side = engine.createObject("Side");
  side.transform().setPosition({14, 0, 10});
  cube.setParent(&side, false);
  expectBox(r.bounds(), {14, 0, 10}, {0.5f, 0.5f, 0.5f});
  frame();
  EXPECT_FALSE(r.isVisible());

  // Scaling that parent grows the box back into view.
  side.transform().setLocalScale({8, 8, 8});
  expectBox(r.bounds(), {14, 0, 10}, {4, 4, 4});
  frame();
  EXPECT_TRUE(r.isVisible());

  // A turn of the renderer's own object about forward widens its box.
  cube.transform().setLocalEulerAngles({0, 0, 45});
  const float diag = 4 * 1.41421356f;
  expectBox(r.bounds(), {14, 0, 10}, {diag, diag, 4});

  // A new mesh changes the local box with no transform touched.
  r.mesh = Mesh::custom("flat", {{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}}, {0, 1, 2});
  cube.transform().setLocalRotation(Quaternion::identity());
  side.transform().setLocalScale({1, 1, 1});
  expectBox(r.bounds(), {14, 0, 10}, {1, 0, 1});
  frame();
  EXPECT_FALSE(r.isVisible());

  // Out to the root again, then under a fresh parent that was made after the old one was destroyed.
  cube.setParent(nullptr, false);
  engine.destroyImmediate(side);
  Object& fresh = engine.createObject("Fresh");
  fresh.transform().setPosition({0, 0, 30});
  cube.setParent(&fresh, false);
  expectBox(r.bounds(), {0, 0, 30}, {1, 0, 1});
  frame();
  EXPECT_TRUE(r.isVisible());
}

TEST_F(CachedBoundsTest, LocalLineFollowsItsObjectAndItsPoints) {
  Object& holder = engine.createObject("Holder");
  Object& o = engine.createObject("Line", &holder);
  auto& line = o.addComponent<LineRenderer>();
  line.useWorldSpace = false;
  line.setWidth(0);
  line.positions = {{0, 0, 0}, {2, 0, 0}};
  expectBox(line.bounds(), {1, 0, 0}, {1, 0, 0});
  holder.transform().setPosition({0, 5, 0});
  expectBox(line.bounds(), {1, 5, 0}, {1, 0, 0});
  line.setPosition(1, {4, 0, 0});
  expectBox(line.bounds(), {2, 5, 0}, {2, 0, 0});
}

}  // namespace
}  // namespace sb
