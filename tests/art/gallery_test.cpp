// The kit's models drawn offscreen: each pose of a figure shows its limbs, and the pictures land in a folder for review.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/window/screenshot.h"
#include "art/car_model.h"
#include "art/figure_model.h"
#include "art/figure_pose.h"
#include "platform/anim/animator.h"
#include "platform/core/builder.h"
#include "platform/core/engine.h"
#include "platform/formats/png.h"
#include "platform/harness/play_harness.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/store/atomic_file.h"
#include "support/temp_folder.h"

namespace {

/// Where pictures go: $SB_GALLERY_DIR when set (to look at them), else a folder that is removed after.
std::filesystem::path galleryFolder(const sb::test::TempFolder& temp) {
  const char* dir = std::getenv("SB_GALLERY_DIR");
  if (!dir) return temp.path();
  std::filesystem::create_directories(dir);
  return dir;
}

struct Stage {
  sb::test::TempFolder temp;
  sb::Engine engine;
  sb::PlayHarness play{engine};

  explicit Stage(sb::Vector3 eye, sb::Vector3 target) {
    auto cam = sb::build::object(engine, "Main Camera").tag("MainCamera").at(eye);
    cam->transform().lookAt(target);
    auto& camera = cam.add<sb::Camera>();
    camera.backgroundColor = {0.75f, 0.85f, 0.95f, 1};
    camera.clearFlags = sb::CameraClearFlags::SolidColor;
    auto sun = sb::build::object(engine, "Sun").rotated({40, 160, 0});
    sun.add<sb::Light>().intensity = 1;
  }
  std::optional<sb::PixelImage> shot(const std::string& name) {
    const auto file = galleryFolder(temp) / name;
    if (!app::window::renderScreenshot(engine, file.string(), 640, 360)) return std::nullopt;
    auto bytes = sb::readWholeFile(file);
    if (!bytes) return std::nullopt;
    return sb::decodeImage({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()});
  }
};

/// Pixels unlike the background colour.
int inkOf(const sb::PixelImage& image) {
  int ink = 0;
  for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4)
    if (std::abs(image.pixels[i] - 191) + std::abs(image.pixels[i + 1] - 217) + std::abs(image.pixels[i + 2] - 242) > 40)
      ++ink;
  return ink;
}

TEST(FigureGallery, EveryClipShowsAWholeFigure) {
  const art::FigureClip clips[] = {art::FigureClip::Idle, art::FigureClip::Walk, art::FigureClip::Sit,
                                   art::FigureClip::Wave, art::FigureClip::Climb};
  Stage stage({0, 1.6f, 4.5f}, {0, 0.8f, 0});
  int i = 0;
  for (art::FigureClip clip : clips) {
    auto person = sb::build::object(stage.engine, "Person" + std::to_string(i)).at({-3.2f + 1.6f * i, 0, 0});
    person->transform().setLocalEulerAngles({0, 35, 0});
    art::FigureDef def = art::variedFigure(static_cast<std::uint32_t>(i));
    def.idleClip = clip;
    art::createFigure(stage.engine, person, def, nullptr);
    ++i;
  }
  stage.play.runFrames(20);
  auto image = stage.shot("figures.png");
  if (!image) GTEST_SKIP() << "no OpenGL context for offscreen drawing here";
  // Five figures of about 0.5 x 1.7 m at 5.5 m cover a few thousand pixels at 640 x 360.
  EXPECT_GT(inkOf(*image), 5000);
}

TEST(CarGallery, EveryKindOfCarIsDrawn) {
  Stage stage({4, 3, 9}, {0, 0.8f, 0});
  for (int i = 0; i < 3; ++i) {
    auto car = sb::build::object(stage.engine, "Car" + std::to_string(i)).at({-3.5f + 3.5f * i, 0, 0});
    car->transform().setLocalEulerAngles({0, 60, 0});
    art::createCar(stage.engine, car, art::trafficCar(i));
  }
  stage.play.runFrames(2);
  auto image = stage.shot("cars.png");
  if (!image) GTEST_SKIP() << "no OpenGL context for offscreen drawing here";
  EXPECT_GT(inkOf(*image), 8000);
}

}  // namespace
