// The game's own scenes drawn offscreen: the night road is lit by the bus's headlights, and the garage looks
// the same whichever scene came before it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/game_setup.h"
#include "driving/game_controller.h"
#include "frame_probe.h"
#include "platform/core/engine.h"
#include "platform/harness/play_harness.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/store/prefs.h"
#include "platform/ui/canvas.h"
#include "scenes/build_list.h"

namespace {

constexpr int kWidth = 320, kHeight = 180;

struct Game {
  Game() : engine(sb::EngineDef{}), play(engine) {
    engine.prefs().setFsync(false);
    engine.application().setLinkOpener([](const std::string&) {});
    engine.scenes().setBuildList(game::buildList());
  }
  ~Game() { engine.shutdown(); }

  void open(const std::string& scene, int frames) {
    engine.scenes().switchNow(engine.scenes().buildIndexOf(scene));
    play.runFrames(frames);
  }
  /// A driving level as the level list opens it, past its instruction.
  bool openLevel(const std::string& scene, const char* mode, int level) {
    engine.prefs().setString("Mode", mode);
    engine.prefs().setInt("CurrentLevel", level);
    engine.prefs().setInt("Tutorial_end", 1);
    open(scene, 2);
    return play.press("Canvas/instructionpnl/BTNOk");
  }
  /// Only the 3D view: every canvas hidden, so that panels do not stand in front of what is measured.
  void hideUi() {
    for (sb::Canvas* c : engine.findObjectsOfType<sb::Canvas>()) c->object().setActive(false);
  }

  sb::Engine engine;
  sb::PlayHarness play;
};

struct HeadlightCase {
  const char* name;
  bool on;
};
void PrintTo(const HeadlightCase& c, std::ostream* os) { *os << c.name; }

class NightRoad : public ::testing::TestWithParam<HeadlightCase> {};

TEST_P(NightRoad, TheRoadAheadOfTheBusIsLitWellAboveTheRoadBehindIt) {
  Game game;
  ASSERT_TRUE(game.openLevel("Night", "City_Night", 1));
  game.play.runFrames(60);  // the bus settles on its wheels, the chase camera behind it
  ASSERT_NE(GameController::ins.get(), nullptr);
  sb::Object* bus = GameController::ins->currentBus();
  ASSERT_NE(bus, nullptr);
  int headlights = 0;
  for (const char* name : {"HeadlightL", "HeadlightR"})
    if (sb::Object* lamp = bus->findChild(name))
      if (auto* light = lamp->getComponent<sb::Light>()) {
        light->setEnabled(GetParam().on);
        ++headlights;
      }
  ASSERT_EQ(headlights, 2);
  game.hideUi();
  game.play.runFrames(1);
  DRAW_OR_SKIP(f, game.engine, kWidth, kHeight);

  const sb::Camera* cam = sb::Camera::main(game.engine);
  ASSERT_NE(cam, nullptr);
  const sb::Transform& t = bus->transform();
  sb::Vector3 ahead = t.forward();
  ahead.y = 0;
  ahead = ahead.normalized();
  // The road under the bus's wheels: the lowest point of the bus's own frame is near enough.
  const sb::Vector3 ground{t.position().x, t.position().y, t.position().z};
  const sb::Vector3 side{ahead.z, 0, -ahead.x};
  // Mean luminance of small patches of road at `along` metres ahead of the bus and `across` to its side.
  auto meanOver = [&](std::initializer_list<float> along, std::initializer_list<float> across) {
    float sum = 0;
    int n = 0;
    for (float d : along)
      for (float w : across) {
        const sb::Vector3 s = cam->worldToScreenPoint(ground + ahead * d + side * w);
        // The frame is kWidth x kHeight while the engine's screen is its own size: scale the point.
        const float x = s.x / cam->pixelWidth() * kWidth, y = s.y / cam->pixelHeight() * kHeight;
        if (s.z <= 0 || x < 4 || y < 4 || x > kWidth - 4 || y > kHeight - 4) continue;
        sum += f.meanLuminance({x - 2, y - 2, 4, 4});
        ++n;
      }
    return n ? sum / static_cast<float>(n) : -1.f;
  };
  // Ahead: beside the bus's own outline as the chase camera sees it, inside the beams' spread.
  const float front = meanOver({10, 13, 16}, {-3.5f, 3.5f}), back = meanOver({-8, -6}, {-2, 0, 2});
  ASSERT_GE(front, 0) << "the road ahead is off screen";
  ASSERT_GE(back, 0) << "the road behind is off screen";
  if (GetParam().on) {
    EXPECT_GT(front, back * 2.5f) << "ahead " << front << ", behind " << back;
    EXPECT_GT(front, back + 25) << "ahead " << front << ", behind " << back;
  } else {
    EXPECT_LT(front, back * 1.8f + 8) << "ahead " << front << ", behind " << back
                                      << ": the road ahead is bright without headlights";
  }
}

INSTANTIATE_TEST_SUITE_P(Table, NightRoad,
                         ::testing::Values(HeadlightCase{"headlights_on", true}, HeadlightCase{"headlights_off", false}),
                         [](const auto& info) { return std::string(info.param.name); });

/// Mean luminance over a 4 x 4 grid of the frame.
std::vector<float> grid(const gl_test::Frame& f) {
  std::vector<float> cells;
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i)
      cells.push_back(f.meanLuminance({static_cast<float>(i * kWidth / 4), static_cast<float>(j * kHeight / 4),
                                       kWidth / 4.f, kHeight / 4.f}));
  return cells;
}

struct VisitCase {
  const char* name;
  const char* scene;
  const char* mode;  ///< a driving scene's mode; null for a screen
};
void PrintTo(const VisitCase& c, std::ostream* os) { *os << c.name; }

class GarageAfter : public ::testing::TestWithParam<VisitCase> {};

/// Frames the garage runs before it is drawn, each time the same.
constexpr int kGarageFrames = 30;

TEST_P(GarageAfter, TheGarageLooksAsItDoesWhenOpenedFirst) {
  std::vector<float> reference;
  {
    Game first;
    first.open("Shop", kGarageFrames);
    first.hideUi();
    DRAW_OR_SKIP(f, first.engine, kWidth, kHeight);
    reference = grid(f);
  }
  const VisitCase& c = GetParam();
  Game game;
  if (c.mode) {
    ASSERT_TRUE(game.openLevel(c.scene, c.mode, 1));
    game.play.runFrames(30);
  } else {
    game.open(c.scene, 30);
  }
  game.open("Shop", kGarageFrames);
  game.hideUi();
  DRAW_OR_SKIP(f, game.engine, kWidth, kHeight);
  const std::vector<float> cells = grid(f);
  ASSERT_EQ(cells.size(), reference.size());
  for (std::size_t i = 0; i < cells.size(); ++i)
    EXPECT_NEAR(cells[i], reference[i], 4) << "cell " << i % 4 << "," << i / 4 << " after " << c.scene;
}

INSTANTIATE_TEST_SUITE_P(Table, GarageAfter,
                         ::testing::Values(VisitCase{"main_menu", "MainMenu", nullptr},
                                           VisitCase{"city_day", "Baked School Bus", "City_Day"},
                                           VisitCase{"city_night", "Night", "City_Night"},
                                           VisitCase{"hill_road", "Hill Road", "offRoad"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
