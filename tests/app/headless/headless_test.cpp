// The headless runner on the real game: the demo, determinism, and screenshots that show what matters.
#include <gtest/gtest.h>

#include <sstream>

#include "app/demo_script.h"
#include "app/game_setup.h"
#include "app/headless_runner.h"
#include "app/state_hash.h"
#include "app/window/window.h"
#include "driving/game_controller.h"
#include "platform/core/engine.h"
#include "platform/formats/png.h"
#include "platform/harness/play_harness.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/store/atomic_file.h"
#include "platform/store/prefs.h"
#include "platform/ui/rect_transform.h"
#include "support/main_menu_road.h"
#include "support/scripted_game.h"

namespace {

/// The game in a fresh data folder, driven by the runner.
struct Game : sb::test::ScriptedGame {
  // The base class is built first, so its engine exists when startGame fills it. The seed has a
  // fixed default, so a test that names none still repeats exactly.
  explicit Game(std::uint64_t seed = 7) : ScriptedGame(seed) { app::startGame(engine); }
  // Goes through a real PNG file in the game's folder: draw, read back, decode. Gives nullopt when
  // drawing or reading fails. The size is fixed at 1280x720, and the tests use screen coordinates
  // directly as pixel positions in the image.
  std::optional<sb::PixelImage> screenshot(const std::string& name) {
    const auto file = folder / name;
    if (!app::renderScreenshot(engine, file.string(), 1280, 720)) return std::nullopt;
    auto bytes = sb::readWholeFile(file);
    if (!bytes) return std::nullopt;
    return sb::decodeImage({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()});
  }
};

// The extra wait lets the game run on for two seconds after the shared script ends, so the
// compared state includes that time too.
const std::string kToTheGarage = std::string(sb::test::kScriptToTheGarage) + "wait 2\n";

/// RGBA at a point given from the bottom-left corner, as the engine's screen coordinates run.
std::array<int, 4> pixel(const sb::PixelImage& image, int x, int yFromBottom) {
  // Image rows run from the top, so y is flipped: in a 720-row image, y 0 reads row 719 and y 719
  // reads row 0.
  const int row = image.height - 1 - yFromBottom;
  // Four bytes per pixel. For x 10 and y 0 in a 1280x720 image this is (719 * 1280 + 10) * 4 =
  // 3681320. The index is not checked, so callers must pass a point inside the image.
  const std::size_t at = (static_cast<std::size_t>(row) * image.width + x) * 4;
  return {image.pixels[at], image.pixels[at + 1], image.pixels[at + 2], image.pixels[at + 3]};
}

TEST(HeadlessRunner, TheSameScriptAndSeedGiveTheSameFinalState) {
  // One game at a time: the game's static instances belong to one engine.
  auto finalHash = [] {
    Game game;
    EXPECT_EQ(game.run(kToTheGarage), app::RunResult::Passed) << game.transcript.str();
    return app::stateHash(game.engine);
  };
  const auto first = finalHash();
  EXPECT_EQ(first, finalHash());
}

TEST(HeadlessRunner, AFailedExpectationFailsTheRunAndSaysWhy) {
  Game game;
  EXPECT_EQ(game.run("scene Start\nexpect-shown StartCanvas/NoSuchThing\nexpect-key isAccept 1\n"),
            app::RunResult::Failed);
  EXPECT_NE(game.transcript.str().find("FAILED line 2: expect-shown"), std::string::npos);
  EXPECT_NE(game.transcript.str().find("FAILED line 3: expect-key: key 'isAccept' is (absent), not 1"),
            std::string::npos);
}

// The scene name is the rest of the line, so "Moon Base" is one name despite its space. After the
// failed load the scene opened before it must still be the current one.
TEST(HeadlessRunner, LoadOpensAScreenByNameAndAnUnknownNameFailsClearly) {
  Game game;
  EXPECT_EQ(game.run("load LevelSelection\nexpect-shown LevelCanvas/LevelList\nload Moon Base\n"),
            app::RunResult::Failed);
  EXPECT_EQ(game.play.sceneName(), "LevelSelection");
  EXPECT_NE(game.transcript.str().find("FAILED line 3: load: no scene named 'Moon Base' in the build list"),
            std::string::npos)
      << game.transcript.str();
}

TEST(HeadlessRunner, AFocusLossLetsGoOfEverythingHeldUntilTheFocusReturns) {
  Game game;
  // The script holds a key, the pointer and an axis and never releases them, so only the focus
  // loss can account for their being let go below.
  ASSERT_EQ(game.run("scene Start\npress Up\npointer 10 10 down\naxis Horizontal 1\nframes 2\nfocus lost\nframes 1\n"),
            app::RunResult::Passed)
      << game.transcript.str();
  const sb::Input& in = game.engine.input();
  EXPECT_FALSE(game.engine.application().focused());
  EXPECT_FALSE(in.getKey(sb::Key::UpArrow));
  EXPECT_FALSE(in.getMouseButton(0));
  EXPECT_EQ(in.getAxis("Horizontal"), 0);
  // A second script continues on the same game, with the state the first one left behind.
  ASSERT_EQ(game.run("focus gained\nframes 1\n"), app::RunResult::Passed);
  EXPECT_TRUE(game.engine.application().focused());
}

TEST(HeadlessRunner, AFocusLossPausesARunningLevelAndTheRegainedFocusLeavesThePanelUp) {
  Game game;
  // The pause panel must appear on the focus loss, still be there half a second after the focus
  // returns, and go away on Escape. The script presses Up and never releases it, which the check
  // after the run relies on.
  EXPECT_EQ(game.run("set-key Mode text City_Day\nset-key CurrentLevel int 1\nset-key Tutorial_end int 1\n"
                     "load Baked School Bus\nwait 0.5\nclick Canvas/instructionpnl/BTNOk\npress Up\nwait 1\n"
                     "focus lost\nwait 0.5\nexpect-shown Canvas/pnlpause\nfocus gained\nwait 0.5\n"
                     "expect-shown Canvas/pnlpause\nkey Escape 0.1\nexpect-hidden Canvas/pnlpause\n"),
            app::RunResult::Passed)
      << game.transcript.str();
  EXPECT_FALSE(game.engine.input().getKey(sb::Key::UpArrow)) << "the throttle held before the loss is let go";
}

TEST(Screenshots, TheMainMenuDrawsItsCoinLabel) {
  Game game;
  ASSERT_EQ(game.run("scene Start\nclick StartCanvas/Consent\nscene MainMenu\nclick MainMenuCanvas/Tutorial/Ok\n"),
            app::RunResult::Passed)
      << game.transcript.str();
  sb::Object* label = game.engine.find("MainMenuCanvas/MenuPanel/TopBar/Coins");
  ASSERT_NE(label, nullptr);
  auto shot = game.screenshot("menu.png");
  // Without a graphics context the test is skipped rather than failed. The label's existence has
  // already been asserted by then, so that part counts on such machines too.
  if (!shot) GTEST_SKIP() << "no OpenGL context for offscreen drawing here";
  const sb::Rect r = label->getComponent<sb::RectTransform>()->screenRect();
  // The text's ink differs from the colour behind it: count pixels unlike the rect's corner.
  const auto background = pixel(*shot, static_cast<int>(r.x) + 1, static_cast<int>(r.y) + 1);
  // A pixel counts as ink when its red, green and blue differences from the background add up to
  // more than 90; a difference of exactly 30 in each channel does not count. Alpha is ignored.
  int ink = 0;
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
      const auto p = pixel(*shot, x, y);
      if (std::abs(p[0] - background[0]) + std::abs(p[1] - background[1]) + std::abs(p[2] - background[2]) > 90)
        ++ink;
    }
  EXPECT_GT(ink, 20) << "the coin label's text is not drawn";
}

// Compares one pixel in two pictures, with the bus and without it, at the place where the camera
// projects the middle of the body. The pixel has to change, and it has to be nearer to the paint's
// hue with the bus there.
TEST(Screenshots, TheFirstFrameOfALevelShowsTheBusInItsColour) {
  Game game;
  game.engine.prefs().setString("Mode", "City_Day");
  game.engine.prefs().setInt("CurrentLevel", 1);
  game.engine.scenes().loadScene("Baked School Bus");
  game.play.runFrames(2);
  ASSERT_TRUE(GameController::ins);
  sb::Object* bus = GameController::ins->currentBus();
  ASSERT_NE(bus, nullptr);
  sb::Camera* camera = sb::Camera::main(game.engine);
  ASSERT_NE(camera, nullptr);
  // Aim at the body's middle, where paint covers it: the painted shell, else the largest part.
  sb::Object* shell = bus->findChild("Body/Shell");
  sb::Renderer* body = shell ? shell->getComponent<sb::Renderer>() : nullptr;
  // Largest is judged by the squared diagonal of the bounds, so a long thin part can win: 1 x 1 x
  // 10 gives 102, while 3 x 3 x 3 gives 27.
  if (!body)
    for (auto* r : bus->getComponentsInChildren<sb::Renderer>())
      if (!body || r->bounds().size().sqrMagnitude() > body->bounds().size().sqrMagnitude()) body = r;
  ASSERT_NE(body, nullptr);
  const sb::Vector3 at = camera->worldToScreenPoint(body->bounds().center);
  ASSERT_GT(at.z, 0) << "the bus is behind the camera";
  const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
  // Also guards the unchecked pixel reads below, which need a point inside the 1280x720 picture.
  ASSERT_TRUE(x >= 0 && x < 1280 && y >= 0 && y < 720) << "the bus is off screen at " << x << "," << y;

  // The level opens with its instruction panel over the middle of the screen: look at the world alone.
  if (sb::Object* hud = game.engine.find("Canvas")) hud->setActive(false);
  auto withBus = game.screenshot("level.png");
  if (!withBus) GTEST_SKIP() << "no OpenGL context for offscreen drawing here";
  // No frame is run between the two pictures, so hiding the bus is the only change the test makes
  // to the scene.
  bus->setActive(false);
  auto withoutBus = game.screenshot("level-empty.png");
  // Asserted rather than skipped: the first picture has shown that drawing works here.
  ASSERT_TRUE(withoutBus);

  const auto p = pixel(*withBus, x, y), q = pixel(*withoutBus, x, y);
  // The paint is the material's colour times its texture's average colour (the texture carries the livery).
  sb::Color paint = body->sharedMaterial() ? body->sharedMaterial()->color : sb::Color::white();
  if (auto texture = body->sharedMaterial() ? body->sharedMaterial()->mainTexture() : nullptr;
      texture && texture->hasPixels()) {
    double sum[3] = {0, 0, 0};
    const auto& px = texture->pixels();
    for (std::size_t i = 0; i + 3 < px.size(); i += 4)
      for (int c = 0; c < 3; ++c) sum[c] += px[i + c];
    // Pixel count times 255, so each sum divided by it is an average from 0 to 1. Two pixels with
    // red 255 and 0 give 255 / 510 = 0.5, which turns a material red of 0.8 into 0.4.
    const double n = static_cast<double>(px.size() / 4) * 255;
    paint = {paint.r * float(sum[0] / n), paint.g * float(sum[1] / n), paint.b * float(sum[2] / n), 1};
  }
  // Smaller means closer in hue. The pixels (100, 50, 0) and (200, 100, 0) both normalise to (1,
  // 0.5, 0), so brightness drops out. The floors of 1 and 1e-3 keep a black pixel or black paint
  // from dividing by zero.
  auto distanceToPaint = [&](const std::array<int, 4>& c) {
    // Compare hues: normalise both by their brightest channel, since light and shade scale them.
    const float m = std::max({c[0], c[1], c[2], 1}) / 255.f;
    const float pm = std::max({paint.r, paint.g, paint.b, 1e-3f});
    return std::abs(c[0] / 255.f / m - paint.r / pm) + std::abs(c[1] / 255.f / m - paint.g / pm) +
           std::abs(c[2] / 255.f / m - paint.b / pm);
  };
  EXPECT_GT(std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]), 30)
      << "nothing of the bus is drawn at its projected position";
  // Compared with the empty scene's pixel instead of a fixed tolerance, because light and shade
  // keep the drawn colour from matching the paint exactly.
  EXPECT_LT(distanceToPaint(p), distanceToPaint(q)) << "the pixel there does not carry the bus's colour";
}

// Passed requires every expectation in the demo script to hold; on a failure the transcript names
// the lines that did not.
TEST(HeadlessRunner, TheBuiltInDemoPasses) {
  Game game;
  EXPECT_EQ(game.run(app::kDemoScript), app::RunResult::Passed) << game.transcript.str();
}

}  // namespace
