// Offscreen frames: world objects land where the camera projects them, and the UI draws over them.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "gl/screenshot.h"
#include "platform/core/engine.h"
#include "platform/formats/png.h"
#include "platform/render/camera.h"
#include "platform/render/render_world.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/temp_folder.h"

namespace gl {
namespace {

// Scenes are drawn to a PNG in a temporary folder, decoded again and checked by pixel, so a
// failure can lie in the drawing, the encoding or the decoding. A test first builds its objects
// and then runs SHOOT_OR_SKIP, which ticks the engine and fills image_. The pixel helpers read
// image_ and may be used only after that, since it is empty before. They count y from the bottom,
// as the engine does, while the image's rows run from the top.
constexpr int kWidth = 160, kHeight = 120;

struct Rgb {
  int r, g, b;
};

class OffscreenFrame : public ::testing::Test {
 protected:
  // White ambient light shows each material's own colour without a lamp, and the black background
  // makes any other colour the work of a drawn object.
  OffscreenFrame() : engine_(def()) {
    auto& cam = engine_.createObject("Main Camera");
    cam.setTag("MainCamera");
    camera_ = &cam.addComponent<sb::Camera>();
    camera_->clearFlags = sb::CameraClearFlags::SolidColor;
    camera_->backgroundColor = sb::Color::black();
    cam.transform().setPosition({0, 0, -6});
    engine_.service<sb::RenderWorld>().settings.ambientLight = sb::Color::white();
  }
  static sb::EngineDef def() {
    sb::EngineDef d;
    d.screenWidth = kWidth, d.screenHeight = kHeight;
    return d;
  }

  /// Renders through the PNG file, so encoding and row order are checked too; skips without GL.
  bool shoot() {
    engine_.tick(1.0 / 60);
    const auto file = folder_.path() / "shot.png";
    // Only a failure with an error text from the renderer sets skipReason_ and skips the test. Any
    // other false return makes it fail.
    if (!renderScreenshot(engine_, file.string(), kWidth, kHeight)) {
      const auto& err = engine_.service<OffscreenRendering>().error();
      if (!err.empty()) skipReason_ = "no OpenGL context could be created: " + err;
      return false;
    }
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses round the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto image = sb::decodeImage(bytes);
    // at() uses kWidth as the row length, so an image of another size would be read at the wrong
    // pixels.
    if (!image || image->width != kWidth || image->height != kHeight) return false;
    image_ = std::move(*image);
    return true;
  }
  /// The pixel at screen point (x, y), y from the bottom as the engine counts.
  Rgb at(float x, float y) const {
    const int px = std::clamp(static_cast<int>(x), 0, kWidth - 1);
    // Screen y = 0 is the bottom row, 119 in the image, and y = 119 is row 0. Points outside are
    // clamped to the nearest edge pixel.
    const int py = std::clamp(kHeight - 1 - static_cast<int>(y), 0, kHeight - 1);
    // Four bytes a pixel, row by row. Point (20, 80) is row 39, so its index is (39 * 160 + 20) *
    // 4 = 25040.
    const std::size_t i = (static_cast<std::size_t>(py) * kWidth + static_cast<std::size_t>(px)) * 4;
    return {image_.pixels[i], image_.pixels[i + 1], image_.pixels[i + 2]};
  }
  // Looks at one pixel per unit and leaves out the right and top edges. The sum must pass 200 of
  // 765, so faint traces do not count as lit.
  bool anyLitIn(const sb::Rect& r) const {
    for (float y = r.y; y < r.yMax(); y += 1)
      for (float x = r.x; x < r.xMax(); x += 1)
        if (Rgb c = at(x, y); c.r + c.g + c.b > 200) return true;
    return false;
  }
  sb::Object& canvas(int sortingOrder = 0) {
    auto& o = engine_.createObject("Canvas");
    sb::RectTransform::of(o);
    auto& c = o.addComponent<sb::Canvas>();
    // Keeps canvas units equal to pixels, so rects given by the tests can be compared with the
    // image directly.
    c.scaleWithScreenSize = false;
    c.sortingOrder = sortingOrder;
    return o;
  }
  sb::Image& image(sb::Object& parent, sb::Rect pixels, sb::Color color) {
    auto& o = engine_.createObject("Image", &parent);
    auto& rt = sb::RectTransform::of(o);
    // Puts the origin in the parent's lower left corner, so `pixels` is the image's rect as seen
    // from there.
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.anchoredPosition = pixels.position();
    rt.sizeDelta = pixels.size();
    auto& img = o.addComponent<sb::Image>();
    img.color = color;
    return img;
  }

  sb::test::TempFolder folder_;
  sb::Engine engine_;
  sb::Camera* camera_ = nullptr;
  sb::PixelImage image_;
  std::string skipReason_;
};

// A macro because GTEST_SKIP and FAIL return from the function they stand in; inside a helper they
// would not end the test.
#define SHOOT_OR_SKIP()                                      \
  do {                                                       \
    if (!shoot()) {                                          \
      if (!skipReason_.empty()) GTEST_SKIP() << skipReason_; \
      FAIL() << "the screenshot failed";                     \
    }                                                        \
  } while (0)

TEST_F(OffscreenFrame, BoxShowsItsColourWhereTheCameraProjectsIt) {
  auto& box = engine_.createObject("Box");
  box.transform().setPosition({1.5f, 1, 0});
  box.transform().setLocalScale({0.8f, 0.8f, 0.8f});
  auto& mr = box.addComponent<sb::MeshRenderer>();
  mr.mesh = sb::Mesh::primitive(sb::PrimitiveType::Box);
  mr.material()->color = sb::Color{0.1f, 0.9f, 0.2f, 1};
  SHOOT_OR_SKIP();

  const sb::Vector3 p = camera_->worldToScreenPoint(box.transform().position());
  ASSERT_GT(p.x, kWidth / 2.f);  // off centre, so a flipped axis would miss it
  ASSERT_GT(p.y, kHeight / 2.f);
  const Rgb c = at(p.x, p.y);
  EXPECT_LT(c.r, 60);
  EXPECT_GT(c.g, 200);
  EXPECT_LT(c.b, 90);
  // The box's point turned about the frame's centre. It must stay black, so a picture flipped on
  // both axes fails here as well.
  const sb::Vector3 mirror{kWidth - p.x, kHeight - p.y, 0};
  const Rgb m = at(mirror.x, mirror.y);
  EXPECT_LT(m.r + m.g + m.b, 30) << "the mirrored point shows the box too";
}

TEST_F(OffscreenFrame, FromInsideABoxOnlyItsCulledBackFacesFaceTheCamera) {
  auto& box = engine_.createObject("Box");
  box.transform().setLocalScale({20, 20, 20});  // the camera sits inside: only back faces face it
  auto& mr = box.addComponent<sb::MeshRenderer>();
  mr.mesh = sb::Mesh::primitive(sb::PrimitiveType::Box);
  mr.material()->color = sb::Color::red();
  SHOOT_OR_SKIP();
  // The far wall fills the view here, so red would mean that its back face was drawn.
  const Rgb c = at(kWidth / 2.f, kHeight / 2.f);
  EXPECT_LT(c.r, 30) << "back faces are drawn";
}

TEST_F(OffscreenFrame, TextLeavesInkInsideItsRect) {
  auto& root = canvas();
  auto& o = engine_.createObject("Label", &root);
  auto& rt = sb::RectTransform::of(o);
  rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
  rt.anchoredPosition = {20, 30};
  rt.sizeDelta = {100, 40};
  auto& t = o.addComponent<sb::Text>();
  t.text = "Bus 42";
  t.fontSize = 24;
  t.alignment = sb::TextAnchor::MiddleCenter;
  SHOOT_OR_SKIP();
  EXPECT_TRUE(anyLitIn(rt.screenRect()));
  // The label spans x 20 to 120. The two strips checked stop 2 pixels short of it on either side
  // and run the full height.
  EXPECT_FALSE(anyLitIn({0, 0, 18, kHeight}));
  EXPECT_FALSE(anyLitIn({122, 0, kWidth - 122, kHeight}));
}

TEST_F(OffscreenFrame, FilledImagesShowOnlyTheirShareAndLaterCanvasesDrawOnTop) {
  auto& back = canvas(0);
  auto& front = canvas(5);
  auto& low = canvas(0);  // made later, but a lower sorting order than `front`
  auto& bar = image(back, {0, 0, 100, 20}, sb::Color::red());
  bar.type = sb::Image::Type::Filled;
  bar.fillMethod = sb::Image::FillMethod::Horizontal;
  // Half of 100 pixels, so the bar ends at x = 50. The samples at 25 and 75 lie in the middle of
  // each half.
  bar.fillAmount = 0.5f;
  image(front, {0, 60, 40, 40}, sb::Color::blue());
  // The same rect as the blue image. If creation order decided, this green one would cover it.
  image(low, {0, 60, 40, 40}, sb::Color::green());
  SHOOT_OR_SKIP();
  EXPECT_GT(at(25, 10).r, 200);
  EXPECT_LT(at(75, 10).r, 30);
  const Rgb top = at(20, 80);
  EXPECT_GT(top.b, 200);
  EXPECT_LT(top.g, 30);
}

}  // namespace
}  // namespace gl
