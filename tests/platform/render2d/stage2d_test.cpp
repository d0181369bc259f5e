// The 2D stage kit: sorting layers folded into one draw order, shape sprites, and pointer presses that reach
// what is drawn on top.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/harness/play_harness.h"
#include "platform/physics/2d/physics2d.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/resources.h"
#include "platform/render2d/pointer_view2d.h"
#include "platform/render2d/shape_sprites.h"
#include "platform/render2d/sorting_layers.h"
#include "platform/render2d/sprite_mask.h"
#include "platform/ui/pointer_event.h"

namespace {

// Checks how things drawn in 2D are ranked and how a pointer press follows that ranking. A layer
// name and an order inside the layer fold into one number, and an unknown name ranks as Default
// does. The press test puts two overlapping colliders on different layers and expects the higher
// one alone to receive the press. The mask test reuses the generated disc, so it relies on the
// clear corners that the shape test asserts. Apart from the ranking test, which needs no engine,
// each test builds its own.
TEST(SortingLayers, ALaterLayerDrawsAboveAnyOrderOfAnEarlierOne) {
  EXPECT_GT(sb::globalSortingOrder("UI", -400), sb::globalSortingOrder("Effects", 499));
  EXPECT_GT(sb::globalSortingOrder("Vehicle", 0), sb::globalSortingOrder("Default", 999));
  EXPECT_EQ(sb::globalSortingOrder("no such layer", 3), sb::globalSortingOrder("Default", 3));
  EXPECT_LT(sb::globalSortingOrder("Background", 0), sb::globalSortingOrder("Default", -500));
}

TEST(ShapeSprites, AreOneUnitAcrossAndMadeOncePerShapeAndSeed) {
  sb::Engine engine;
  auto& res = engine.service<sb::Resources>();
  auto disc = sb::shapeSprite(res, sb::Shape2D::Disc);
  // The handles are compared, not the pixels: asking twice for one shape must give back the same
  // sprite, while another seed gives a separate one.
  EXPECT_EQ(disc, sb::shapeSprite(res, sb::Shape2D::Disc));
  EXPECT_NE(sb::shapeSprite(res, sb::Shape2D::Blob, 1), sb::shapeSprite(res, sb::Shape2D::Blob, 2));
  EXPECT_FLOAT_EQ(disc->size().x, 1);
  EXPECT_FLOAT_EQ(disc->size().y, 1);
  const auto& t = *disc->texture;
  EXPECT_EQ(t.getPixel(0, 0).a, 0.f) << "a disc's corner is clear";
  EXPECT_EQ(t.getPixel(t.width() / 2, t.height() / 2).a, 1.f);
}

struct Presses : sb::Component {
  SB_COMPONENT(Presses)
  int downs = 0;
  void onPointerDown(const sb::PointerEventData&) override { ++downs; }
};

TEST(PointerView2D, APressReachesTheColliderDrawnOnTop) {
  sb::Engine engine;
  sb::Object& cam = engine.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.transform().setPosition({0, 0, -10});
  auto& camera = cam.addComponent<sb::Camera>();
  camera.orthographic = true;
  cam.addComponent<sb::PointerView2D>();
  auto spot = [&](const char* name, const char* layer) -> Presses& {
    sb::Object& o = engine.createObject(name);
    auto& r = o.addComponent<sb::SpriteRenderer>();
    sb::setSorting(r, layer, 0);
    o.addComponent<sb::CircleCollider2D>().setRadius(1);
    return o.addComponent<Presses>();
  };
  // The one drawn below is made last, so neither the order of making nor of entering the world decides.
  Presses& top = spot("Tool", "Tools");
  Presses& below = spot("Dirt", "Vehicle");
  sb::PlayHarness play(engine);
  play.runFrames(2);
  // Both circles stay where they were created and have radius 1, so the middle of the screen lies
  // inside both and the layer picks the receiver.
  ASSERT_TRUE(play.clickAt({engine.screenWidth() / 2, engine.screenHeight() / 2}));
  EXPECT_EQ(top.downs, 1);
  EXPECT_EQ(below.downs, 0);
}

}  // namespace

namespace {

TEST(SpriteMask, TakesItsShapeFromTheSpritesAlphaOverItsArea) {
  sb::Engine engine;
  sb::Object& o = engine.createObject("Mask");
  auto& mask = o.addComponent<sb::SpriteMask>();
  // With the size below, the area runs from 0 to 20 in x and from 0 to 10 in y, so (1, 1) is
  // inside and (21, 5) is outside.
  mask.centre = {10, 5};
  mask.size = {20, 10};
  EXPECT_TRUE(mask.containsLocal({1, 1})) << "no sprite: the whole rectangle";
  EXPECT_FALSE(mask.containsLocal({21, 5}));
  mask.sprite = sb::shapeSprite(engine.service<sb::Resources>(), sb::Shape2D::Disc);
  EXPECT_TRUE(mask.containsLocal({10, 5}));
  // The point is inside the rectangle, but scaled to the sprite it lies (-0.475, -0.45) from the
  // middle, about 0.65 away and so beyond the disc's radius of 0.5.
  EXPECT_FALSE(mask.containsLocal({0.5f, 0.5f})) << "a disc leaves the corners out";

  sb::Object& dirt = engine.createObject("Dirt", &o);
  // No mask is assigned here: the lookup has to reach the one on the object that Dirt was created
  // under.
  auto& interaction = dirt.addComponent<sb::SpriteMaskInteraction>();
  EXPECT_EQ(interaction.mask(), &mask);
}

}  // namespace
