// World matrices and the visibility pass give exactly the numbers of the plain products and plane tests,
// however the work is shared between links, siblings and planes.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/resources.h"

namespace sb {
namespace {

/// The full 4x4 products, leaf first, as the matrix type multiplies them.
Matrix4x4 plainProduct(const Transform& t) {
  Matrix4x4 m = Matrix4x4::trs(t.localPosition(), t.localRotation(), t.localScale());
  for (const Transform* p = t.parent(); p; p = p->parent())
    m = Matrix4x4::trs(p->localPosition(), p->localRotation(), p->localScale()) * m;
  return m;
}

void pose(Transform& t, Random& random) {
  t.setLocalPosition({random.range(-300.f, 300.f), random.range(-20.f, 20.f), random.range(-300.f, 300.f)});
  t.setLocalEulerAngles({random.range(0.f, 360.f), random.range(0.f, 360.f), random.range(0.f, 360.f)});
  t.setLocalScale({random.range(-2.f, 3.f), random.range(0.1f, 3.f), random.range(0.1f, 3.f)});
}

TEST(WorldMatrix, EqualsThePlainProductsBitForBitAfterEveryKindOfChange) {
  Engine engine;
  Random random(7);
  // A figure-like tree: a root, a spine of six links, and two limbs off each link.
  std::vector<Object*> all{&engine.createObject("Root")};
  for (int i = 0; i < 6; ++i) {
    Object& spine = engine.createObject("Spine", all.back());
    all.push_back(&engine.createObject("Limb", &spine));
    all.push_back(&engine.createObject("Limb", &spine));
    all.push_back(&spine);
  }
  for (Object* o : all) pose(o->transform(), random);
  const auto expectPlain = [&](const char* when) {
    for (Object* o : all) {
      const Matrix4x4 world = localToWorldMatrix(o->transform()), plain = plainProduct(o->transform());
      for (int i = 0; i < 16; ++i) ASSERT_EQ(world.m[i], plain.m[i]) << when << ", element " << i;
    }
  };
  expectPlain("first read");
  for (int round = 0; round < 40; ++round) {
    // One write of each kind somewhere in the tree, read again between them so kept matrices go stale.
    Transform& t = all[static_cast<std::size_t>(random.range(0, static_cast<int>(all.size())))]->transform();
    switch (round % 5) {
      case 0:
        t.setLocalPosition(t.localPosition() + Vector3{0.5f, 0, -0.25f});
        break;
      case 1:
        t.rotate({0, 17, 3});
        break;
      case 2:
        t.setLocalScale(t.localScale() * 1.5f);
        break;
      case 3:
        t.setPosition({random.range(-50.f, 50.f), 1, 2});
        break;
      default:
        t.setRotation(Quaternion::euler(random.range(0.f, 360.f), 10, 20));
        break;
    }
    expectPlain("after a write");
  }
  // A link that leaves its parent keeps its local values and reads as a root at once.
  all[4]->setParent(nullptr, false);
  expectPlain("after a new parent");
}

TEST(WorldMatrix, ANonFiniteLinkGivesWhatThePlainProductsGive) {
  Engine engine;
  Object& parent = engine.createObject("Parent");
  Object& child = engine.createObject("Child", &parent);
  child.transform().setLocalPosition({1, 2, 3});
  parent.transform().setLocalScale({std::numeric_limits<float>::infinity(), 1, 1});
  const Matrix4x4 world = localToWorldMatrix(child.transform()), plain = plainProduct(child.transform());
  for (int i = 0; i < 16; ++i) {
    if (std::isnan(plain.m[i]))
      EXPECT_TRUE(std::isnan(world.m[i])) << "element " << i;
    else
      EXPECT_EQ(world.m[i], plain.m[i]) << "element " << i;
  }
}

TEST(WorldMatrix, ABoxCarriedIntoTheWorldEqualsTheBoxTheMatrixCarriesBitForBit) {
  Engine engine;
  Random random(5);
  std::vector<Object*> all{&engine.createObject("Root")};
  for (int i = 0; i < 30; ++i)
    all.push_back(&engine.createObject("Link", all[static_cast<std::size_t>(random.range(0, static_cast<int>(all.size())))]));
  for (Object* o : all) pose(o->transform(), random);
  // The last link is pushed past float range by its scale, so its chain takes the full products.
  all.back()->transform().setLocalScale({std::numeric_limits<float>::infinity(), 1, 1});
  for (Object* o : all)
    for (int k = 0; k < 4; ++k) {
      const Bounds local{{random.range(-5.f, 5.f), random.range(-5.f, 5.f), random.range(-5.f, 5.f)},
                         {random.range(0.f, 4.f), random.range(0.f, 4.f), k == 0 ? 0.f : random.range(0.f, 4.f)}};
      const Bounds fast = worldBounds(local, o->transform());
      const Bounds plain = local.transformed(localToWorldMatrix(o->transform()));
      for (int i = 0; i < 3; ++i) {
        const auto same = [](float x, float y) {
          return (std::isnan(x) && std::isnan(y)) || std::bit_cast<std::uint32_t>(x) == std::bit_cast<std::uint32_t>(y);
        };
        ASSERT_TRUE(same(fast.center[i], plain.center[i])) << o->name() << " centre " << i;
        ASSERT_TRUE(same(fast.extents[i], plain.extents[i])) << o->name() << " extent " << i;
      }
    }
}

struct PassTest : ::testing::Test {
  Engine engine;
  Random random{11};

  MeshRenderer& box(Vector3 at, Vector3 size, Object* parent = nullptr) {
    Object& o = engine.createObject("Box", parent);
    o.transform().setLocalPosition(at);
    o.transform().setLocalScale(size);
    auto& r = o.addComponent<MeshRenderer>();
    r.mesh = engine.service<Resources>().primitive(PrimitiveType::Box);
    r.watchVisibility();  // the tests read its flag
    return r;
  }
  void frame() { engine.tick(1.0 / 60); }
};

TEST_F(PassTest, EveryRendererIsVisibleExactlyWhenACameraCanSeeItsBox) {
  // Two cameras with different views; boxes scattered thickly about the edges of both, some flat, some
  // huge, under parents that turn, so that many sit a hair inside or outside a plane.
  Object& a = engine.createObject("A");
  Camera& first = a.addComponent<Camera>();
  a.transform().setPosition({0, 2, -5});
  Object& b = engine.createObject("B");
  Camera& second = b.addComponent<Camera>();
  second.fieldOfView = 20;
  second.rect = {0.5f, 0.5f, 0.5f, 0.5f};
  b.transform().setPositionAndRotation({30, 40, 0}, Quaternion::euler(70, -30, 0));
  Object& holder = engine.createObject("Holder");
  std::vector<MeshRenderer*> boxes;
  for (int i = 0; i < 600; ++i) {
    const Vector3 at{random.range(-60.f, 60.f), random.range(-40.f, 60.f), random.range(-20.f, 90.f)};
    const float s = random.range(0.f, 1.f) < 0.1f ? 200.f : random.range(0.f, 3.f);
    boxes.push_back(&box(at, {s, i % 7 == 0 ? 0.f : s, s}, i % 2 ? &holder : nullptr));
  }
  const float inf = std::numeric_limits<float>::infinity();
  boxes.push_back(&box({0, 0, 10}, {inf, 1, 1}));
  boxes.push_back(&box({0, 0, -10}, {1, inf, 1}));
  int seen = 0;
  for (int turn = 0; turn < 12; ++turn) {
    holder.transform().setLocalEulerAngles({0, turn * 31.f, turn * 7.f});
    a.transform().rotate({0, 23, 0});
    frame();
    for (MeshRenderer* r : boxes) {
      const Bounds bounds = r->bounds();
      const bool canSee = first.canSee(bounds) || second.canSee(bounds);
      ASSERT_EQ(r->isVisible(), canSee) << "turn " << turn << " box at " << bounds.center.x << ", "
                                        << bounds.center.y << ", " << bounds.center.z;
      seen += canSee;
    }
  }
  // Both answers occur often enough for the comparison to mean something.
  EXPECT_GT(seen, 500);
  EXPECT_LT(seen, 12 * 600 - 500);
}

/// A mesh renderer whose drawn box sits far from its mesh's, as a type of its own may say.
struct OffsetMeshRenderer : MeshRenderer {
  SB_COMPONENT(OffsetMeshRenderer)
 public:
  Bounds localBounds() const override { return {{0, 0, 1000}, {1, 1, 1}}; }
};

TEST_F(PassTest, ARendererTypeOfItsOwnIsCulledByTheBoxItGives) {
  Object& cam = engine.createObject("Camera");
  cam.addComponent<Camera>();
  // The mesh's own box is in plain view; the box the type gives is 1000 units further on, past the far
  // plane, until the renderer moves back.
  Object& o = engine.createObject("Offset");
  o.transform().setPosition({0, 0, 10});
  auto& r = o.addComponent<OffsetMeshRenderer>();
  r.mesh = engine.service<Resources>().primitive(PrimitiveType::Box);
  r.watchVisibility();
  frame();
  EXPECT_FALSE(r.isVisible());  // beyond the far plane at 1000
  o.transform().setPosition({0, 0, -995});
  frame();
  EXPECT_TRUE(r.isVisible());
  r.mesh = nullptr;
  frame();
  EXPECT_FALSE(r.isVisible());
}

TEST_F(PassTest, MovingChainsAreVisibleExactlyWhenACameraCanSeeTheirBoxes) {
  // Figures far out in the world (deep chains whose links turn every frame) about the edges of two views,
  // and boxes under a sliding root that sit a hair short of, on, or past the far plane.
  Object& a = engine.createObject("A");
  Camera& first = a.addComponent<Camera>();
  first.farClipPlane = 1000;
  a.transform().setPosition({400, 2, 300});
  Object& b = engine.createObject("B");
  Camera& second = b.addComponent<Camera>();
  second.fieldOfView = 25;
  b.transform().setPositionAndRotation({430, 60, 320}, Quaternion::euler(60, -20, 0));
  std::vector<Object*> roots, links;
  std::vector<MeshRenderer*> boxes;
  for (int f = 0; f < 60; ++f) {
    Object& root = engine.createObject("Figure");
    root.transform().setPosition({random.range(300.f, 500.f), random.range(-30.f, 80.f), random.range(290.f, 520.f)});
    roots.push_back(&root);
    Object* parent = &root;
    for (int depth = 0; depth < 6; ++depth) {
      MeshRenderer& r = box({random.range(-1.f, 1.f), random.range(0.f, 2.f), random.range(-1.f, 1.f)},
                            {random.range(0.2f, 2.f), random.range(0.2f, 2.f), random.range(0.2f, 2.f)}, parent);
      boxes.push_back(&r);
      links.push_back(&r.object());
      parent = &r.object();
    }
  }
  Object& slider = engine.createObject("Slider");
  slider.transform().setPosition({400, 2, 300});
  for (int i = 0; i < 200; ++i) {
    // The box's far face lands within a few units in the last place of z = 1300 (the far plane).
    const float half = random.range(0.5f, 3.f);
    const float z = 1000 - half + random.range(-2e-4f, 2e-4f) * static_cast<float>(i % 4);
    boxes.push_back(&box({random.range(-20.f, 20.f), random.range(-5.f, 5.f), z}, {half * 2, half * 2, half * 2},
                         &slider));
  }
  int seen = 0, total = 0;
  for (int turn = 0; turn < 20; ++turn) {
    for (Object* root : roots) root->transform().translate({random.range(-3.f, 3.f), 0, random.range(-3.f, 3.f)});
    for (Object* link : links) link->transform().rotate({random.range(-20.f, 20.f), random.range(-20.f, 20.f), 0});
    slider.transform().setPosition({400 + random.range(-0.5f, 0.5f), 2, 300});
    if (turn % 5 == 4) a.transform().rotate({0, 2, 0});
    frame();
    for (MeshRenderer* r : boxes) {
      const Bounds bounds = r->bounds();
      const bool canSee = first.canSee(bounds) || second.canSee(bounds);
      ASSERT_EQ(r->isVisible(), canSee) << "turn " << turn << " box at " << bounds.center.x << ", "
                                        << bounds.center.y << ", " << bounds.center.z;
      seen += canSee;
      ++total;
    }
  }
  EXPECT_GT(seen, total / 10);
  EXPECT_LT(seen, total - total / 10);
}

/// Moves another object's parent when it first becomes visible.
struct Mover : Component {
  SB_COMPONENT(Mover)
 public:
  Object* target = nullptr;
  void onBecameVisible() override {
    if (target) target->transform().setPosition({0, 0, 10});
    target = nullptr;
  }
};

TEST_F(PassTest, AMoveMadeByAHandlerCountsForTheRenderersAfterItInTheSamePass) {
  Object& cam = engine.createObject("Camera");
  cam.addComponent<Camera>();
  // The parent is read once out of view, so its chain is remembered before the handler moves it.
  Object& parent = engine.createObject("Parent");
  parent.transform().setPosition({0, 0, -50});
  MeshRenderer& trigger = box({0, 0, 10}, {1, 1, 1});
  MeshRenderer& sibling = box({0, 0, 0}, {1, 1, 1}, &parent);
  MeshRenderer& nephew = box({0, 0, 0}, {1, 1, 1}, &engine.createObject("Child", &parent));
  frame();
  trigger.setEnabled(false);
  frame();
  ASSERT_FALSE(sibling.isVisible());
  trigger.object().addComponent<Mover>().target = &parent;
  trigger.setEnabled(true);
  frame();
  EXPECT_TRUE(trigger.isVisible());
  EXPECT_TRUE(sibling.isVisible());
  EXPECT_TRUE(nephew.isVisible());
}

}  // namespace
}  // namespace sb
