// The theme as drawn: rounded corners show what lies behind, a soft shadow darkens below a face, and a styled
// button lightens under the pointer and darkens while pressed.
#include <gtest/gtest.h>

#include "gl/screenshot.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_style.h"

namespace gl {
namespace {

constexpr int kWidth = 200, kHeight = 160;
/// The face: a mid grey square of 100 pixels with corners of 30, at (50, 30).
constexpr sb::Rect kFace{50, 30, 100, 100};
constexpr sb::Color kGrey{0.5f, 0.5f, 0.5f, 1};
const sb::Color kBackground{0.2f, 0.4f, 0.9f, 1};

class StyledUi : public ::testing::Test {
 protected:
  StyledUi() : engine_(def()) {
    auto& cam = engine_.createObject("Main Camera");
    cam.setTag("MainCamera");
    auto& c = cam.addComponent<sb::Camera>();
    c.clearFlags = sb::CameraClearFlags::SolidColor;
    c.backgroundColor = kBackground;
    auto& canvas = engine_.createObject("Canvas");
    sb::RectTransform::of(canvas);
    canvas.addComponent<sb::Canvas>().scaleWithScreenSize = false;
    auto& o = engine_.createObject("Face", &canvas);
    auto& rt = sb::RectTransform::of(o);
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.anchoredPosition = kFace.position();
    rt.sizeDelta = kFace.size();
    o.addComponent<sb::Image>().color = kGrey;
    style_ = &o.addComponent<sb::UiStyle>();
    style_->cornerRadius = 30;
    style_->shadow = {{0, 0, 0, 0.8f}, {0, -12}, 10};
    button_ = &o.addComponent<sb::Button>();
  }
  static sb::EngineDef def() {
    sb::EngineDef d;
    d.screenWidth = kWidth, d.screenHeight = kHeight;
    return d;
  }
  /// Brightness (0..765) at (x, y) from the bottom-left; false without GL.
  bool shoot() {
    engine_.tick(1.0 / 60);
    pixels_ = engine_.service<OffscreenRendering>().render(kWidth, kHeight);
    return !pixels_.empty();
  }
  int at(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(kHeight - 1 - y) * kWidth + static_cast<std::size_t>(x)) * 4;
    return pixels_[i] + pixels_[i + 1] + pixels_[i + 2];
  }
  int blueAt(int x, int y) const {
    return pixels_[(static_cast<std::size_t>(kHeight - 1 - y) * kWidth + static_cast<std::size_t>(x)) * 4 + 2];
  }

  sb::Engine engine_;
  sb::UiStyle* style_ = nullptr;
  sb::Button* button_ = nullptr;
  std::vector<std::uint8_t> pixels_;
};

TEST_F(StyledUi, RoundedCornersShowTheBackgroundAndTheShadowFallsBelow) {
  if (!shoot()) GTEST_SKIP() << "no OpenGL";
  const int centre = at(100, 80);
  EXPECT_NEAR(centre, 3 * 128, 12) << "the face keeps its colour";
  // Two pixels in from the top-left corner: outside the 30-pixel rounding, so the sky shows.
  EXPECT_GT(blueAt(52, 127), 200) << "the corner is cut";
  // Just below the face's middle the shadow darkens the background; far to the side it does not.
  EXPECT_LT(blueAt(100, 26), blueAt(190, 26) - 40);
}

TEST_F(StyledUi, AButtonLightensUnderThePointerAndDarkensWhilePressed) {
  if (!shoot()) GTEST_SKIP() << "no OpenGL";
  const int rest = at(100, 80);
  sb::PointerEventData e;
  button_->onPointerEnter(e);
  ASSERT_TRUE(shoot());
  const int hover = at(100, 80);
  button_->onPointerDown(e);
  ASSERT_TRUE(shoot());
  const int pressed = at(100, 80);
  EXPECT_GT(hover, rest + 20);
  EXPECT_LT(pressed, rest - 20);
}

}  // namespace
}  // namespace gl
