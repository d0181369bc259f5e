// Sprite masks on an offscreen frame: a masked sprite shows only inside (or only outside) its mask's shape, the
// mask itself draws nothing, and each mask limits only the sprites below it.
#include <gtest/gtest.h>

#include "frame_probe.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/resources.h"
#include "platform/render2d/shape_sprites.h"
#include "platform/render2d/sorting_layers.h"
#include "platform/render2d/sprite_mask.h"

namespace {

constexpr int kWidth = 200, kHeight = 150;

struct Stage2D {
  Stage2D() : engine_(def()) {
    auto& cam = engine_.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 0, -10});
    camera_ = &cam.addComponent<sb::Camera>();
    camera_->orthographic = true;
    camera_->orthographicSize = 5;
    camera_->clearFlags = sb::CameraClearFlags::SolidColor;
    camera_->backgroundColor = sb::Color::black();
  }
  static sb::EngineDef def() {
    sb::EngineDef d;
    d.screenWidth = kWidth, d.screenHeight = kHeight;
    return d;
  }
  /// A disc mask `diameter` units across at `at`.
  sb::Object& mask(sb::Vector2 at, float diameter) {
    sb::Object& o = engine_.createObject("Mask");
    o.transform().setPosition({at.x, at.y, 0});
    auto& m = o.addComponent<sb::SpriteMask>();
    m.sprite = sb::shapeSprite(engine_.service<sb::Resources>(), sb::Shape2D::Disc);
    m.size = {diameter, diameter};
    return o;
  }
  /// A square of `side` units under `parent`, limited by the mask above it as `how` says.
  sb::SpriteRenderer& square(sb::Object* parent, sb::Vector2 at, float side, sb::Color color, int order,
                             sb::MaskInteraction how) {
    sb::Object& o = engine_.createObject("Square", parent);
    o.transform().setPosition({at.x, at.y, 0});
    o.transform().setLocalScale({side, side, 1});
    auto& r = o.addComponent<sb::SpriteRenderer>();
    r.sprite = sb::shapeSprite(engine_.service<sb::Resources>(), sb::Shape2D::Box);
    r.color = color;
    r.castShadows = r.receiveShadows = false;
    sb::setSorting(r, "Vehicle", order);
    o.addComponent<sb::SpriteMaskInteraction>().interaction = how;
    return r;
  }
  sb::Vector2 screenOf(sb::Vector2 world) const {
    const sb::Vector3 p = camera_->worldToScreenPoint({world.x, world.y, 0});
    return {p.x, p.y};
  }
  float at(const gl_test::Frame& f, sb::Vector2 world) const {
    const sb::Vector2 p = screenOf(world);
    return f.meanLuminance({p.x - 2, p.y - 2, 4, 4});
  }

  sb::Engine engine_;
  sb::Camera* camera_ = nullptr;
};

TEST(SpriteMaskRender, AMaskedSpriteShowsOnlyInsideOrOnlyOutsideTheMasksShape) {
  struct Case {
    sb::MaskInteraction how;
    bool inside, outside;
  };
  const Case cases[] = {{sb::MaskInteraction::VisibleInsideMask, true, false},
                        {sb::MaskInteraction::VisibleOutsideMask, false, true},
                        {sb::MaskInteraction::None, true, true}};
  for (const Case& c : cases) {
    Stage2D fixture;
    sb::Object& m = fixture.mask({0, 0}, 4);
    fixture.square(&m, {0, 0}, 8, sb::Color::white(), 0, c.how);
    std::string skip;
    auto frame = gl_test::drawFrame(fixture.engine_, kWidth, kHeight, skip);
    if (!frame) GTEST_SKIP() << skip;
    const int how = static_cast<int>(c.how);
    // The middle of the disc, a point of the square outside the disc's round edge, and beyond the square.
    EXPECT_EQ(fixture.at(*frame, {0, 0}) > 200, c.inside) << how;
    EXPECT_EQ(fixture.at(*frame, {1.8f, 1.8f}) > 200, c.outside) << how << ": the disc's corner lies outside it";
    EXPECT_LT(fixture.at(*frame, {4.5f, 0}), 20) << how << ": the mask draws nothing of its own";
  }
}

TEST(SpriteMaskRender, EachMaskLimitsOnlyTheSpritesBelowIt) {
  Stage2D s;
  // Two masks side by side, each with a sprite that reaches across both; an unmasked sprite between them in
  // the draw order must not be limited by either.
  sb::Object& left = s.mask({-3, 0}, 3);
  sb::Object& right = s.mask({3, 0}, 3);
  s.square(&left, {0, 0}, 9, {1, 0, 0, 1}, 0, sb::MaskInteraction::VisibleInsideMask);
  s.square(nullptr, {0, 3.5f}, 1.5f, {0, 0, 1, 1}, 1, sb::MaskInteraction::VisibleInsideMask);
  s.square(&right, {0, 0}, 9, {0, 1, 0, 1}, 2, sb::MaskInteraction::VisibleInsideMask);
  DRAW_OR_SKIP(f, s.engine_, kWidth, kHeight);
  auto colour = [&](sb::Vector2 world) { const sb::Vector2 p = s.screenOf(world); return f.at(p.x, p.y); };
  const auto l = colour({-3, 0}), r = colour({3, 0}), mid = colour({0, 0}), blue = colour({0, 3.5f});
  EXPECT_GT(l.r, 200);
  EXPECT_LT(l.g, 40) << "the green square stops at the right mask";
  EXPECT_GT(r.g, 200);
  EXPECT_LT(r.r, 40) << "the red square stops at the left mask";
  EXPECT_LT(mid.r + mid.g, 40) << "between the masks neither square shows";
  EXPECT_GT(blue.b, 200) << "a sprite under no mask draws whole";
}

}  // namespace
