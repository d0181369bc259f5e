// What the player sees: a dirty vehicle that the bot's first half leaves clean, and leaves that already lie on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "app/window/window.h"
#include "platform/formats/png.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/store/atomic_file.h"
#include "support/temp_folder.h"
#include "wash_game.h"

namespace {

using wash_test::WashGame;

constexpr int kWidth = 640, kHeight = 360;

// Renders to a file, reads it back and decodes it, so the test looks at the finished picture. A
// failure at either of the first two steps gives nullopt.
std::optional<sb::PixelImage> shot(sb::Engine& engine, const std::filesystem::path& file) {
  if (!app::renderScreenshot(engine, file.string(), kWidth, kHeight)) return std::nullopt;
  auto bytes = sb::readWholeFile(file);
  if (!bytes) return std::nullopt;
  return sb::decodeImage({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()});
}

// RGB at a world point, read from the picture (rows top to bottom).
std::array<int, 3> colourAt(sb::Engine& engine, const sb::PixelImage& image, sb::Vector3 world) {
  // Viewport y grows upwards while picture rows run downwards, hence the flip: y 0.25 becomes row
  // 360 - 1 - 90 = 269. The camera is asked now, so call this before more frames run, and only for
  // a point within the view.
  const sb::Vector3 s = sb::Camera::main(engine)->worldToViewportPoint(world);
  const int x = static_cast<int>(s.x * kWidth), row = kHeight - 1 - static_cast<int>(s.y * kHeight);
  // Four bytes per pixel: column 320 of row 269 starts at (269 * 640 + 320) * 4 = 689920.
  const std::size_t at = (static_cast<std::size_t>(row) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4;
  return {image.pixels[at], image.pixels[at + 1], image.pixels[at + 2]};
}

TEST(WashLook, TheDirtOnTheBodyIsGoneOnceTheBotHasFinishedTheFirstHalf) {
  sb::test::TempFolder folder;
  WashGame game(0);  // the yellow beetle
  game.skipIntroduction();
  sb::Object* car = game.engine.find("VehicleHolder")->findChild("CAR");
  // Taken once and used for both pictures, so the vehicle must stand in the same place in each.
  const sb::Vector3 spot = car->findChild("Mask/Dirt/Dirt2")->transform().position();
  auto before = shot(game.engine, folder.path() / "before.png");
  ASSERT_TRUE(before);
  const auto dirty = colourAt(game.engine, *before, spot);
  EXPECT_LT(dirty[0], 150) << "brown dirt, not the yellow paint";

  auto* bot = game.engine.findObjectOfType<WashBot>(true);
  bot->setEnabled(true);
  // The bot's steps are searched before each frame, so the second picture is taken as soon as the
  // first half is reported done.
  ASSERT_TRUE(game.runUntil(
      [&] { return std::find(bot->steps().begin(), bot->steps().end(), "first half done") != bot->steps().end(); }, 120));
  auto after = shot(game.engine, folder.path() / "after.png");
  ASSERT_TRUE(after);
  const auto clean = colourAt(game.engine, *after, spot);
  // High red and green with low blue means yellow; white or grey would fail on blue.
  EXPECT_GT(clean[0], 200);
  EXPECT_GT(clean[1], 160);
  EXPECT_LT(clean[2], 120) << "the beetle's yellow shows through";
}

TEST(WashLook, LeavesAlreadyLieOnTheVehicleWhenTheWashBegins) {
  const auto seed = wash_test::seedWhere(3, [](const std::string& removed) { return removed.find("01") == std::string::npos; });
  ASSERT_NE(seed, 0u);
  WashGame game(3, seed);
  _2DGameplay& flow = game.flow();
  int lying = 0;
  // Entries of psLeaves may be empty and are skipped. The introduction has not been run, only the
  // constructor's single frame, so these leaves were there from the start.
  for (const auto& leaves : flow.psLeaves)
    if (leaves) lying += leaves->particleCount();
  EXPECT_EQ(lying, 15) << "three leaves on each of the five spots";
}

}  // namespace
