// What the 3D and UI passes promise, measured on small offscreen frames: sun shadows, static batches that
// change nothing on screen, every material slot, sliced images.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "frame_probe.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/render_world.h"
#include "platform/render/renderer.h"
#include "platform/render/resources.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace {

// The engine's screen and the drawn frame both use this size, so a point from worldToScreenPoint
// addresses the frame's pixels without scaling.
constexpr int kWidth = 200, kHeight = 150;

// Shared ground for the tests: a camera on a black background and a dim grey ambient light, so
// surfaces out of the sun are dark but still visible. Each test places the camera, adds boxes and
// perhaps a sun, ticks the engine once so that the scene is ready, and then measures frames.
class RenderFeatures : public ::testing::Test {
 protected:
  RenderFeatures() : engine_(def()) {
    auto& cam = engine_.createObject("Main Camera");
    cam.setTag("MainCamera");
    camera_ = &cam.addComponent<sb::Camera>();
    camera_->clearFlags = sb::CameraClearFlags::SolidColor;
    camera_->backgroundColor = sb::Color::black();
    engine_.service<sb::RenderWorld>().settings.ambientLight = sb::Color{0.3f, 0.3f, 0.3f, 1};
  }
  // Static because it is called in the constructor's initialiser list, before any member exists.
  static sb::EngineDef def() {
    sb::EngineDef d;
    d.screenWidth = kWidth, d.screenHeight = kHeight;
    return d;
  }
  sb::MeshRenderer& box(sb::Vector3 at, sb::Vector3 size, sb::Color color) {
    auto& o = engine_.createObject("Box");
    o.transform().setPosition(at);
    o.transform().setLocalScale(size);
    auto& mr = o.addComponent<sb::MeshRenderer>();
    mr.mesh = sb::Mesh::primitive(sb::PrimitiveType::Box);
    mr.material()->color = color;
    return mr;
  }
  // Hands back the light so that a test can choose its shadows.
  sb::Light& sun(sb::Vector3 euler) {
    auto& o = engine_.createObject("Sun");
    o.transform().setEulerAngles(euler);
    return o.addComponent<sb::Light>();
  }
  sb::Vector2 screenOf(sb::Vector3 world) const {
    const sb::Vector3 p = camera_->worldToScreenPoint(world);
    return {p.x, p.y};
  }
  /// Mean luminance of a small square around a world point's screen position.
  static float around(const gl_test::Frame& f, sb::Vector2 p, float half = 3) {
    // With the default half of 3 this averages a square of 6 by 6 pixels, so a single odd pixel at
    // a shadow's edge decides nothing.
    return f.meanLuminance({p.x - half, p.y - half, 2 * half, 2 * half});
  }

  sb::Engine engine_;
  sb::Camera* camera_ = nullptr;
};

struct ShadowCase {
  const char* name;
  sb::LightShadows shadows;
  bool darker;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const ShadowCase& c, std::ostream* os) { *os << c.name; }

class SunShadow : public RenderFeatures, public ::testing::WithParamInterface<ShadowCase> {};

TEST_P(SunShadow, ABoxDarkensTheGroundWhereTheSunCastsItsShadow) {
  const ShadowCase& c = GetParam();
  camera_->object().transform().setPosition({0, 14, 0});
  camera_->object().transform().setEulerAngles({90, 0, 0});  // straight down, screen up is +z
  // The slab is 0.1 thick and centred at -0.05, so its top lies at y = 0, the height of every
  // ground point measured below.
  box({0, -0.05f, 0}, {30, 0.1f, 30}, sb::Color{0.8f, 0.8f, 0.8f, 1});
  box({0, 3, 0}, {1.5f, 1.5f, 1.5f}, sb::Color::red());
  sun({60, 0, 0}).shadows = c.shadows;  // shines towards +z and down: the shadow falls 3 / tan(60) beyond
  engine_.tick(1.0 / 60);
  DRAW_OR_SKIP(f, engine_, kWidth, kHeight);
  // 3 / tan(60) is about 1.73, so the middle of the shadow is looked for at z = 1.73, beyond the
  // box itself as seen from above.
  const float shade = around(f, screenOf({0, 0, 3 / std::tan(60 * 3.14159265f / 180)}));
  // Nearly the same z as the shadow but 3.5 to the side, well clear of a box that reaches only
  // 0.75 from its centre.
  const float open = around(f, screenOf({3.5f, 0, 1.7f}));
  if (c.darker) {
    // If open ground measures 150, the shadow must stay below 90. The ambient light keeps it from
    // being black, hence a ratio and not a fixed level.
    EXPECT_LT(shade, open * 0.6f) << "shadow " << shade << " against open ground " << open;
  } else {
    EXPECT_NEAR(shade, open, 3) << "a light without shadows casts one";
  }
}

// The last argument names each test after its case. GoogleTest accepts only unique names of
// letters, digits and underscores here.
INSTANTIATE_TEST_SUITE_P(Table, SunShadow,
                         ::testing::Values(ShadowCase{"soft", sb::LightShadows::Soft, true},
                                           ShadowCase{"hard", sb::LightShadows::Hard, true},
                                           ShadowCase{"none", sb::LightShadows::None, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The still casters' depth is kept between frames: a batched box that moves must take its shadow along.
TEST_F(RenderFeatures, AStillBoxThatMovesTakesItsShadowAlong) {
  camera_->object().transform().setPosition({0, 14, 0});
  camera_->object().transform().setEulerAngles({90, 0, 0});
  box({0, -0.05f, 0}, {30, 0.1f, 30}, sb::Color{0.8f, 0.8f, 0.8f, 1});
  sb::MeshRenderer& caster = box({-3, 3, 0}, {1.5f, 1.5f, 1.5f}, sb::Color::red());
  sun({60, 0, 0}).shadows = sb::LightShadows::Soft;
  engine_.tick(1.0 / 60);
  const float fall = 3 / std::tan(60 * 3.14159265f / 180);
  std::string skip;
  std::optional<gl_test::Frame> still;
  // Forty frames without a tick leave the box still long enough to be batched and its depth to be
  // kept. Only the last frame is used.
  for (int i = 0; i < 40; ++i) still = gl_test::drawFrame(engine_, kWidth, kHeight, skip);
  if (!still) GTEST_SKIP() << skip;
  // This spot lies on the sunward side, clear of the shadow both before and after the move, so one
  // reading serves as the reference for both.
  const float open = around(*still, screenOf({0, 0, -3}));
  ASSERT_LT(around(*still, screenOf({-3, 0, fall})), open * 0.6f) << "no shadow under the still box";

  // Only x changes, so the shadow keeps its distance of 1.73 along z and moves from x = -3 to x =
  // 3. No tick follows: drawing alone has to notice the move.
  caster.object().transform().setPosition({3, 3, 0});
  // The first frame catches a shadow that follows late, the second one that is right at first and
  // then falls back to the kept depth.
  for (int frame = 0; frame < 2; ++frame) {
    auto moved = gl_test::drawFrame(engine_, kWidth, kHeight, skip);
    ASSERT_TRUE(moved);
    EXPECT_LT(around(*moved, screenOf({3, 0, fall})), open * 0.6f) << "frame " << frame << ": no shadow where it went";
    EXPECT_NEAR(around(*moved, screenOf({-3, 0, fall})), open, 3) << "frame " << frame << ": its old shadow stays";
  }
}

TEST_F(RenderFeatures, BatchesDrawThePictureOfUnbatchedRenderersAndFollowChanges) {
  camera_->object().transform().setPosition({0, 8, -16});
  camera_->object().transform().lookAt({0, 0, 0});
  sun({50, 30, 0});
  const sb::Color colours[3] = {sb::Color::red(), sb::Color::green(), sb::Color{0.2f, 0.3f, 0.9f, 1}};
  std::vector<sb::MeshRenderer*> boxes;
  // Six columns by five rows, 2.5 apart, so the boxes do not touch. The integer division i / 6
  // gives the row: box 7 is in column 1 of row 1, at x = -3.5 and z = -1.5, and 7 % 3 makes it
  // green.
  for (int i = 0; i < 30; ++i)  // each with its own material copy, in three colours
    boxes.push_back(&box({static_cast<float>(i % 6) * 2.5f - 6, 0.5f, static_cast<float>(i / 6) * 2.5f - 4},
                         {1, 1, 1}, colours[i % 3]));
  engine_.tick(1.0 / 60);
  engine_.service<gl::OffscreenRendering>().render(1, 1);  // makes the renderer, to switch batching off
  auto* renderer = engine_.service<gl::OffscreenRendering>().renderer();
  if (!renderer) GTEST_SKIP() << "no OpenGL context";
  // The first picture is drawn with batching off and is the reference for the merged one.
  renderer->options.batching = false;
  DRAW_OR_SKIP(first, engine_, kWidth, kHeight);
  // The statistics describe the last frame drawn, so they are read before the next one.
  const int drawsAlone = gl_test::lastStats(engine_).worldDrawCalls;
  renderer->options.batching = true;
  std::optional<gl_test::Frame> later;
  std::string skip;
  // Renderers are merged only after they have stayed still for a while, so a single frame would
  // not show the batches.
  for (int i = 0; i < 40; ++i) later = gl_test::drawFrame(engine_, kWidth, kHeight, skip);
  ASSERT_TRUE(later);
  const int drawsBatched = gl_test::lastStats(engine_).worldDrawCalls;
  EXPECT_GE(drawsAlone, 30);
  EXPECT_LE(drawsBatched, 6) << "30 still boxes of one shader are not merged";
  double diff = 0;
  // Sums the difference over every byte, alpha included. A frame has 200 x 150 x 4 = 120000 bytes,
  // so a mean below 0.5 allows a total of less than 60000.
  for (std::size_t i = 0; i < first.rgba.size(); ++i) diff += std::abs(int(first.rgba[i]) - int(later->rgba[i]));
  EXPECT_LT(diff / static_cast<double>(first.rgba.size()), 0.5) << "batching changed the picture";

  // A batched box turns white (its colour is baked into the batch): the picture follows at once.
  sb::MeshRenderer& recoloured = *boxes[7];  // green
  // Pure green has no red or blue, so both of those channels rising in the very next frame proves
  // that the new colour arrived.
  recoloured.material()->color = sb::Color::white();
  auto repainted = gl_test::drawFrame(engine_, kWidth, kHeight, skip);
  ASSERT_TRUE(repainted);
  // Half a unit above the centre is the middle of the box's top face, which the sun lights.
  const sb::Vector2 at = screenOf(recoloured.object().transform().position() + sb::Vector3{0, 0.5f, 0});
  const gl_test::Rgb white = repainted->at(at.x, at.y);
  EXPECT_GT(white.r, 150) << "the batch still shows the old colour";
  EXPECT_GT(white.b, 150) << "the batch still shows the old colour";

  // One box moves well clear of the others: it shows where it went, drawn on its own.
  sb::MeshRenderer& moved = *boxes[0];
  // Higher than the grid and nearer to the camera than its front row at z = -4, so no other box
  // hides it.
  const sb::Vector3 to{0, 3.5f, -6};
  moved.object().transform().setPosition(to);
  auto after = gl_test::drawFrame(engine_, kWidth, kHeight, skip);
  ASSERT_TRUE(after);
  const gl_test::Rgb c = after->at(screenOf(to).x, screenOf(to).y);
  EXPECT_GT(c.r, 120);
  EXPECT_LT(c.g, 60);
  // The count exceeds the merged one because the moved box now needs a draw of its own.
  EXPECT_GT(gl_test::lastStats(engine_).worldDrawCalls, drawsBatched);
}

TEST_F(RenderFeatures, EveryMaterialSlotDraws) {
  camera_->object().transform().setPosition({0, 0, -4});
  // Full white ambient light shows the materials' colours without a sun.
  engine_.service<sb::RenderWorld>().settings.ambientLight = sb::Color::white();
  sb::MeshRenderer& mr = box({0, 0, 0}, {2, 2, 2}, sb::Color::red());
  // A renderer with no material at all still draws, in white, beside it.
  auto& bare = engine_.createObject("Bare");
  bare.transform().setPosition({-2.2f, 0, 0});
  auto& plain = bare.addComponent<sb::MeshRenderer>();
  plain.mesh = sb::Mesh::primitive(sb::PrimitiveType::Box);
  auto overlay = std::make_shared<sb::Material>("Overlay");
  // Half-transparent blue over the red box: the middle pixel can hold both colours only if both
  // slots were drawn.
  overlay->color = sb::Color{0, 0, 1, 0.5f};
  overlay->renderQueue = 3000;
  mr.sharedMaterials.push_back(overlay);
  engine_.tick(1.0 / 60);
  DRAW_OR_SKIP(f, engine_, kWidth, kHeight);
  const gl_test::Rgb c = f.at(kWidth / 2.f, kHeight / 2.f);
  EXPECT_GT(c.r, 100) << "the first slot is missing";
  EXPECT_GT(c.b, 100) << "the second slot is missing";
  for (int i = 0; i < 30; ++i) {  // long enough for still renderers to be batched
    engine_.tick(1.0 / 60);
    std::string skip;
    // A frame was already drawn above, so a context exists and failing to draw here is an error,
    // not a reason to skip.
    ASSERT_TRUE(gl_test::drawFrame(engine_, kWidth, kHeight, skip));
  }
  DRAW_OR_SKIP(later, engine_, kWidth, kHeight);
  // The bare box has size 1, so z = -0.5 is the middle of the face turned to the camera.
  const sb::Vector2 p = screenOf({-2.2f, 0, -0.5f});
  const gl_test::Rgb w = later.at(p.x, p.y);
  // White adds up to 765, so 600 asks for an average of 200 in each channel.
  EXPECT_GT(w.r + w.g + w.b, 600) << "the renderer without a material is not drawn white";
  const gl_test::Rgb both = later.at(kWidth / 2.f, kHeight / 2.f);
  EXPECT_GT(both.r, 100);
  EXPECT_GT(both.b, 100);
}

struct SliceCase {
  const char* name;
  sb::Image::Type type;
  bool middleShowsCentre;  ///< 10 px in from the left edge: the sprite's centre colour (else its border's)
};
void PrintTo(const SliceCase& c, std::ostream* os) { *os << c.name; }

class SlicedImage : public RenderFeatures, public ::testing::WithParamInterface<SliceCase> {};

TEST_P(SlicedImage, KeepsItsBorderAtSpritePixelsWhileTheMiddleStretches) {
  // A 16 x 16 frame: a 4-pixel red border around blue.
  auto tex = std::make_shared<sb::Texture>("Frame", 16, 16);
  // Point filtering keeps the edge between red and blue sharp, so a sampled pixel is one colour or
  // the other.
  tex->filter = sb::TextureFilter::Point;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      tex->setPixel(x, y, x < 4 || y < 4 || x >= 12 || y >= 12 ? sb::Color::red() : sb::Color::blue());
  auto sprite = sb::Sprite::create("Frame", tex);
  sprite->border = {4, 4, 4, 4};
  // The image refers to its sprite by name, so the sprite is registered under that name first.
  engine_.service<sb::Resources>().addSprite(sprite);
  auto& canvasObject = engine_.createObject("Canvas");
  sb::RectTransform::of(canvasObject);
  // Without scaling, one canvas unit is one pixel, and the positions below can be read straight
  // off the frame.
  canvasObject.addComponent<sb::Canvas>().scaleWithScreenSize = false;
  auto& o = engine_.createObject("Panel", &canvasObject);
  auto& rt = sb::RectTransform::of(o);
  // With anchors and pivot in the bottom-left corner, the panel covers x from 20 to 180 and y from
  // 20 to 120.
  rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
  rt.anchoredPosition = {20, 20};
  rt.sizeDelta = {160, 100};
  auto& image = o.addComponent<sb::Image>();
  image.sprite = "Frame";
  image.type = GetParam().type;
  engine_.tick(1.0 / 60);
  DRAW_OR_SKIP(f, engine_, kWidth, kHeight);
  EXPECT_GT(f.at(22, 70).r, 200) << "the left border is gone";
  // Ten pixels into the panel. Sliced, the border ends after 4 pixels and this is blue. Stretched,
  // 16 texels fill 160 pixels, so the border is 40 pixels wide and this is still red.
  const gl_test::Rgb middle = f.at(30, 70);
  if (GetParam().middleShowsCentre) {
    EXPECT_GT(middle.b, 200);
  } else {
    EXPECT_GT(middle.r, 200);
  }
  // The panel's middle is blue however the image is drawn.
  EXPECT_GT(f.at(100, 70).b, 200);
}

INSTANTIATE_TEST_SUITE_P(Table, SlicedImage,
                         ::testing::Values(SliceCase{"sliced", sb::Image::Type::Sliced, true},
                                           SliceCase{"simple_stretches_the_border", sb::Image::Type::Simple, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
