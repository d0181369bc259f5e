// The cloth and the polisher on the real scene: their passes, what each pass reports, and wax laid over polish.
#include <gtest/gtest.h>

#include "carwash/wash_find.h"
#include "carwash/wax_tools.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "wash_game.h"

namespace {

using wash_test::WashGame;

// A draw that keeps the wax and the polish on the first vehicle.
std::uint64_t waxSeed() {
  // Static, so the search, which builds a whole game for each seed it tries, runs once for all the
  // tests here.
  static const std::uint64_t seed = wash_test::seedWhere(0, [](const std::string& removed) { return removed.find("08") == std::string::npos; });
  return seed;
}

// Every test gets a new game with both tools at hand. Spots are numbered from 1, as in their
// object names, while the tools' waxStatus arrays start at 0.
struct WaxFixture : ::testing::Test {
  WashGame game{0, waxSeed()};
  CleaningCloth* cloth = nullptr;
  Polisher* polisher = nullptr;

  void SetUp() override {
    game.skipIntroduction();
    cloth = game.flow().CleaningCloth->getComponent<CleaningCloth>();
    polisher = game.flow().Polisher->getComponent<Polisher>();
    ASSERT_TRUE(cloth && polisher);
  }
  sb::Object& spot(int n) { return *wash::car(game.engine)->findChild("Mask/Wax/Wax" + std::to_string(n)); }
  float alpha(int n) { return spot(n).getComponent<sb::SpriteRenderer>()->color.a; }
  // The finger held on spot n through one test of the tool.
  template <class T>
  void pass(T& tool, int n) {
    // The tool reads its finger position in screen coordinates, so the spot is projected through
    // the camera first.
    const sb::Vector3 s = sb::Camera::main(game.engine)->worldToScreenPoint(spot(n).transform().position());
    tool.bDrag = true;
    tool.x = s.x;
    tool.y = s.y;
    tool.TestWax();
    // Gives the pass time to finish before the finger lifts, so that one call makes one pass.
    game.runSeconds(0.4);
    tool.bDrag = false;
  }
  // Selects the cloth, gives it two frames to come into use, then makes the passes. Zero passes
  // would only select it.
  void wax(int n, int passes) {
    game.flow().WaxCar();
    game.play.runFrames(2);
    for (int i = 0; i < passes; ++i) pass(*cloth, n);
  }
  void polish(int n, int passes) {
    game.flow().PolishCar();
    game.play.runFrames(2);
    for (int i = 0; i < passes; ++i) pass(*polisher, n);
  }
  bool sparkles(int n) { return wash::car(game.engine)->findChild("Sparkles/sp" + std::to_string(n))->activeSelf(); }
};

TEST_F(WaxFixture, TheClothShowsWaxFromItsSecondPassAndReportsOnlyOnItsFourth) {
  struct Case {
    int passes;
    bool visible;
    int stars;
    bool listed;
  };
  // Rows are cumulative, since the loop adds one pass for each: wax shows from the second, the
  // star and the removal from the list come with the fourth, and a fifth adds nothing.
  const Case cases[] = {{1, false, 0, true}, {2, true, 0, true}, {3, true, 0, true}, {4, true, 1, false}, {5, true, 1, false}};
  game.flow().WaxCar();
  game.play.runFrames(2);
  for (const Case& c : cases) {
    pass(*cloth, 2);
    EXPECT_EQ(alpha(2) > 0, c.visible) << c.passes;
    EXPECT_EQ(game.flow().starsWaxCar, c.stars) << c.passes;
    EXPECT_EQ(cloth->LeftToBeCleaned.find("Wax2,") != std::string::npos, c.listed) << c.passes;
    EXPECT_EQ(cloth->waxStatus[1], c.passes);
    // Index 1 is spot 2. A status of 0 means waxed and ready for polishing, against -1 for a spot
    // with nothing to polish.
    EXPECT_EQ(polisher->waxStatus[1], 0);
  }
  EXPECT_EQ(cloth->LeftToBeCleaned, "Wax1,Wax3,Wax4,Wax5,");
  EXPECT_EQ(alpha(1), 0.f);
}

TEST_F(WaxFixture, ThePolisherListsOnlyWaxedSpotsAndIgnoresTheOthers) {
  wax(3, 1);
  // Spot 1 was never waxed, so two passes over it leave its status at -1 and earn no star.
  polish(1, 2);
  EXPECT_EQ(polisher->LeftToBeCleaned, "Wax3,");
  EXPECT_EQ(polisher->waxStatus[0], -1);
  EXPECT_EQ(game.flow().starsPolishCar, 0);
}

TEST_F(WaxFixture, TheFourthPolishPassSparklesAndReportsAndWaxingAgainStartsOver) {
  wax(1, 4);
  const float waxed = alpha(1);
  polish(1, 1);
  EXPECT_EQ(alpha(1), waxed) << "a first polish pass would raise the alpha, so it changes nothing";
  // Three more passes make four in all; the count survives selecting the polisher again.
  polish(1, 3);
  EXPECT_LT(alpha(1), 0.35f);
  EXPECT_TRUE(sparkles(1));
  EXPECT_EQ(game.flow().starsPolishCar, 1);
  // Back to -1 once polished, which is why the further pass below earns nothing.
  EXPECT_EQ(polisher->waxStatus[0], -1);
  EXPECT_EQ(polisher->LeftToBeCleaned, "");
  polish(1, 1);
  EXPECT_EQ(game.flow().starsPolishCar, 1) << "a polished spot has nothing more to give";

  // A single wax pass is enough to hide the sparkles and make the spot polishable again.
  wax(1, 1);
  EXPECT_FALSE(sparkles(1));
  EXPECT_EQ(polisher->waxStatus[0], 0);
  // No passes: selecting the polisher is what rebuilds its list.
  polish(1, 0);
  EXPECT_EQ(polisher->LeftToBeCleaned, "Wax1,");
}

TEST_F(WaxFixture, AFingerOffTheSpotsStartsNoPass) {
  game.flow().WaxCar();
  game.play.runFrames(2);
  cloth->bDrag = true;
  // One pixel in from the screen's corner, away from every spot.
  cloth->x = cloth->y = 1;
  cloth->TestWax();
  game.runSeconds(0.4);
  EXPECT_EQ(cloth->waxStatus, (std::array<int, 5>{}));
}

}  // namespace
