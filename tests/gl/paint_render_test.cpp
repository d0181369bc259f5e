// The vehicle paint on screen: the mask lays the paint over the main texture, gloss makes a highlight,
// metal tints it, and paint is never lost to the batchers.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "frame_probe.h"
#include "gl/paint_pass.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/render_world.h"
#include "platform/render/renderer.h"

namespace {

constexpr int kWidth = 160, kHeight = 120;

class PaintRender : public ::testing::Test {
 protected:
  PaintRender() : engine_(def()) {
    auto& cam = engine_.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 0, -4});
    camera_ = &cam.addComponent<sb::Camera>();
    camera_->clearFlags = sb::CameraClearFlags::SolidColor;
    camera_->backgroundColor = sb::Color::black();
    engine_.service<sb::RenderWorld>().settings.ambientLight = sb::Color{0.3f, 0.3f, 0.3f, 1};
    // The sun shines from behind the camera, so a glossy sphere shows its highlight near its middle.
    auto& sun = engine_.createObject("Sun");
    sun.transform().setEulerAngles({10, 10, 0});
    sun.addComponent<sb::Light>();
  }
  static sb::EngineDef def() {
    sb::EngineDef d;
    d.screenWidth = kWidth, d.screenHeight = kHeight;
    return d;
  }
  sb::Material& painted(sb::PrimitiveType shape, sb::Vector3 size, std::string_view shader) {
    auto& o = engine_.createObject("Painted");
    o.transform().setLocalScale(size);
    auto& mr = o.addComponent<sb::MeshRenderer>();
    mr.mesh = sb::Mesh::primitive(shape);
    auto m = std::make_shared<sb::Material>("Paint", std::string(shader));
    mr.sharedMaterials = {m};
    return *m;
  }
  /// The brightest pixel of the middle of the frame.
  static gl_test::Rgb brightest(const gl_test::Frame& f) {
    gl_test::Rgb best{0, 0, 0};
    for (int y = kHeight / 4; y < kHeight * 3 / 4; ++y)
      for (int x = kWidth / 4; x < kWidth * 3 / 4; ++x) {
        const gl_test::Rgb c = f.at(static_cast<float>(x), static_cast<float>(y));
        if (c.r + c.g + c.b > best.r + best.g + best.b) best = c;
      }
    return best;
  }

  sb::Engine engine_;
  sb::Camera* camera_ = nullptr;
};

TEST_F(PaintRender, TheMaskLaysThePaintOverTheMainTextureAndPlainPaintTintsTheWholeBody) {
  sb::Material& m = painted(sb::PrimitiveType::Quad, {3, 3, 1}, gl::kPaintCustomShader);
  m.color = sb::Color::red();
  m.setTexture("_MainTexture", sb::Texture::solid("Under", sb::Color::blue()));
  // Light in the left half of the texture only.
  auto mask = std::make_shared<sb::Texture>("Mask", 2, 1);
  mask->filter = sb::TextureFilter::Point;
  mask->wrap = sb::TextureWrap::Clamp;
  mask->setPixel(0, 0, sb::Color::white());
  mask->setPixel(1, 0, sb::Color::black());
  m.setTexture("_PaintMask", mask);
  engine_.tick(1.0 / 60);
  DRAW_OR_SKIP(f, engine_, kWidth, kHeight);
  const gl_test::Rgb a = f.at(kWidth * 0.35f, kHeight * 0.5f), b = f.at(kWidth * 0.65f, kHeight * 0.5f);
  const bool redLeft = a.r > a.b;
  const gl_test::Rgb painted = redLeft ? a : b, under = redLeft ? b : a;
  EXPECT_GT(painted.r, 120);
  EXPECT_LT(painted.b, 60);
  EXPECT_GT(under.b, 120) << "the main texture shows where the mask is dark";
  EXPECT_LT(under.r, 60);

  m.shader = std::string(gl::kPaintPlainShader);
  engine_.tick(1.0 / 60);
  DRAW_OR_SKIP(g, engine_, kWidth, kHeight);
  for (float x : {0.35f, 0.65f}) {
    const gl_test::Rgb c = g.at(kWidth * x, kHeight * 0.5f);
    EXPECT_GT(c.r, 120) << x;
    EXPECT_LT(c.b, 60) << x;
  }
}

TEST_F(PaintRender, PlainPaintWithABodyMaskShowsTheChosenColourOnTheBodyAndWhiteKeepsTheLivery) {
  sb::Material& m = painted(sb::PrimitiveType::Quad, {3, 3, 1}, gl::kPaintPlainShader);
  // A yellow livery whose body is the left half; a tint would make blue paint green there.
  auto livery = std::make_shared<sb::Texture>("Livery", 2, 1);
  auto body = std::make_shared<sb::Texture>("Body", 2, 1);
  for (auto* t : {livery.get(), body.get()}) {
    t->filter = sb::TextureFilter::Point;
    t->wrap = sb::TextureWrap::Clamp;
  }
  livery->setPixel(0, 0, sb::Color::yellow());
  livery->setPixel(1, 0, sb::Color::yellow());
  body->setPixel(0, 0, sb::Color::white());
  body->setPixel(1, 0, sb::Color::black());
  m.setMainTexture(livery);
  m.setTexture("_BodyMask", body);
  struct Halves {
    gl_test::Rgb onBody, offBody;
  };
  const auto halves = [&](sb::Color paint, std::string& skip) -> std::optional<Halves> {
    m.color = paint;
    engine_.tick(1.0 / 60);
    auto f = gl_test::drawFrame(engine_, kWidth, kHeight, skip);
    if (!f) return std::nullopt;
    const gl_test::Rgb a = f->at(kWidth * 0.35f, kHeight * 0.5f), b = f->at(kWidth * 0.65f, kHeight * 0.5f);
    // The texture's left half may land on either side of the screen: the body is where the two differ most
    // from the livery's yellow, or either when they do not differ.
    return a.b >= b.b ? Halves{a, b} : Halves{b, a};
  };
  std::string skip;
  const auto blue = halves(sb::Color::blue(), skip);
  if (!blue) GTEST_SKIP() << skip;
  EXPECT_GT(blue->onBody.b, 120) << "the body shows the blue chosen";
  EXPECT_LT(blue->onBody.g, 60) << "not a tint of yellow (green)";
  EXPECT_LT(blue->offBody.b, 60) << "off the body the livery is tinted as before";
  const auto white = halves(sb::Color::white(), skip);
  ASSERT_TRUE(white);
  for (const gl_test::Rgb& c : {white->onBody, white->offBody}) {
    EXPECT_GT(c.r, 120);
    EXPECT_GT(c.g, 120);
    EXPECT_LT(c.b, 60) << "white keeps the yellow livery";
  }
}

TEST_F(PaintRender, GlossMakesAHighlightAndMetalTintsIt) {
  struct Case {
    const char* name;
    float metallic, glossiness;
  };
  const Case cases[] = {{"matte", 0, 0}, {"glossy", 0, 0.92f}, {"metal", 1, 0.92f}};
  sb::Material& m = painted(sb::PrimitiveType::Sphere, {2.4f, 2.4f, 2.4f}, gl::kPaintPlainShader);
  m.color = {0.7f, 0.1f, 0.1f, 1};
  gl_test::Rgb peak[3];
  for (int i = 0; i < 3; ++i) {
    m.setFloat("_Metallic", cases[i].metallic);
    m.setFloat("_Glossiness", cases[i].glossiness);
    engine_.tick(1.0 / 60);
    DRAW_OR_SKIP(f, engine_, kWidth, kHeight);
    peak[i] = brightest(f);
  }
  EXPECT_GT(peak[1].g, peak[0].g + 60) << "a glossy dielectric shows a white highlight";
  EXPECT_GT(peak[2].r, peak[2].g + 60) << "a metal's highlight takes the paint's colour";
}

TEST_F(PaintRender, PaintStillDrawsOnceStillRenderersAreBatched) {
  // Only the paint pass knows the mask: a batch would draw the box in the material's green.
  sb::Material& m = painted(sb::PrimitiveType::Box, {2, 2, 2}, gl::kPaintCustomShader);
  m.color = sb::Color::green();
  m.setTexture("_MainTexture", sb::Texture::solid("Under", sb::Color::blue()));
  m.setTexture("_PaintMask", sb::Texture::solid("Mask", sb::Color::black()));
  for (int i = 0; i < 30; ++i) {
    engine_.tick(1.0 / 60);
    std::string skip;
    if (!gl_test::drawFrame(engine_, kWidth, kHeight, skip)) GTEST_SKIP() << skip;
  }
  DRAW_OR_SKIP(f, engine_, kWidth, kHeight);
  const gl_test::Rgb c = f.at(kWidth / 2.f, kHeight / 2.f);
  EXPECT_GT(c.b, 120);
  EXPECT_LT(c.g, 60);
}

}  // namespace
