// The water hose and gun on the real scene: four passes per dirt spot, one stain per test, the nozzle's speed,
// the water sheet's growth, and switching off after a delay that a new activation cancels.
#include <gtest/gtest.h>

#include "carwash/water_gun.h"
#include "carwash/water_hose.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "wash_game.h"

namespace {

using wash_test::WashGame;

// Plays the hose and the gun through simulated pointer input, and calls the glide and the water
// sheet directly where exact numbers matter. World points become screen points through the main
// camera, and the pointer is then steered so that the tool's jet, not its body, covers a spot.
// Progress is read from the tools' status fields and remaining lists and from the stars of the
// flow. A tool has to be activated through the flow before it can be pressed.
sb::Vector2 screenOf(sb::Engine& engine, sb::Vector3 world) {
  const auto s = sb::Camera::main(engine)->worldToScreenPoint(world);
  return {s.x, s.y};
}

// Presses the tool like a finger and keeps moving so that its jet point lies on `spot`.
void holdJetOn(WashGame& game, sb::Object& tool, const char* jetPath, sb::Object& spot, double seconds,
               const std::function<void()>& eachFrame = {}) {
  // The pointer rests on the tool for a frame before the button goes down, so the press lands on
  // the tool.
  sb::Input& in = game.engine.input();
  in.setPointerPosition(screenOf(game.engine, tool.transform().position()));
  game.play.runFrames(1);
  in.setPointerButton(0, true);
  game.play.runFrames(1);
  // The spot may be destroyed while the button is held. The reference then turns empty, the
  // pointer stays where it was and the remaining frames still run.
  sb::Ref<sb::Object> target(spot);
  for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
    if (target) {
      sb::Object* jet = tool.findChild(jetPath);
      // Takes the jet's offset from the tool off the spot's position: with the jet 1 m left of the
      // tool and the spot at x = 3, the finger goes to x = 4. It is worked out anew in each frame
      // because the tool moves.
      const sb::Vector3 aim = target->transform().position() - (jet->transform().position() - tool.transform().position());
      in.setPointerPosition(screenOf(game.engine, aim));
    }
    game.play.runFrames(1);
    if (eachFrame) eachFrame();
  }
  in.setPointerButton(0, false);
  game.play.runFrames(1);
}

TEST(WaterHose, EachDirtSpotTakesFourPassesAtLeastATestApartAndReportsOnce) {
  WashGame game(0);
  game.skipIntroduction();
  _2DGameplay& flow = game.flow();
  flow.CleanDirt();
  game.runSeconds(0.2);
  sb::Object& nozzle = *flow.WaterHose;
  auto& hose = *nozzle.getComponent<WaterHose>();
  sb::Object* car = game.engine.find("VehicleHolder")->findChild("CAR");
  sb::Object& dirt = *car->findChild("Mask/Dirt/Dirt3");
  auto* look = dirt.getComponent<sb::SpriteRenderer>();
  std::vector<double> passes;
  std::vector<float> alphas;
  int seen = 0;
  sb::Ref<sb::Object> dirtRef(dirt);
  holdJetOn(game, nozzle, "splash/testPos", dirt, 4, [&] {
    if (hose.dirt3Status != seen) {
      seen = hose.dirt3Status;
      passes.push_back(game.engine.time().time());
    }
    // Takes one alpha per pass, 0.2 s after it, when the change of look has had time to finish.
    // `look` belongs to the spot, so it is read only while `dirtRef` holds.
    if (dirtRef && alphas.size() < passes.size() * 1 && passes.size() > 0 && game.engine.time().time() - passes.back() > 0.2)
      alphas.push_back(look->color.a);
  });
  ASSERT_EQ(passes.size(), 4u);
  // Passes are due 0.3 s apart; the bound is slightly lower to allow for rounding in the clock.
  for (std::size_t i = 1; i < passes.size(); ++i) EXPECT_GE(passes[i] - passes[i - 1], 0.299);
  ASSERT_GE(alphas.size(), 3u);
  // The first pass leaves the spot opaque, and the next two make it fainter.
  EXPECT_NEAR(alphas[0], 1.f, 1e-3f);
  EXPECT_NEAR(alphas[1], 0.8f, 1e-3f);
  EXPECT_NEAR(alphas[2], 0.467f, 1e-3f);
  EXPECT_FALSE(dirtRef) << "the fourth pass washes the spot away";
  EXPECT_EQ(flow.starsCleanDirt, 1);
  EXPECT_EQ(hose.LeftToBeCleaned.find("Dirt3,"), std::string::npos);
  EXPECT_NE(hose.LeftToBeCleaned.find("Dirt1,"), std::string::npos);
}

TEST(WaterGun, HitsOneStainPerTestAndEachStainReportsOnce) {
  WashGame game(0);
  game.skipIntroduction();
  _2DGameplay& flow = game.flow();
  flow.CleanStains();
  game.runSeconds(0.2);
  sb::Object& gunObject = *flow.WaterGun;
  auto& gun = *gunObject.getComponent<WaterGun>();
  // Two stains side by side under the jet.
  sb::Object* stains = game.engine.find("VehicleHolder")->findChild("CAR/Mask/Stains");
  sb::Object& first = *stains->findChild("stain1");
  // The second stain is moved to 0.05 m from the first, so one jet covers both and only the
  // one-per-test rule can keep the hits apart.
  stains->findChild("stain2")->transform().setPosition(first.transform().position() + sb::Vector3{0.05f, 0, 0});
  std::vector<int> hitsAt;
  holdJetOn(game, gunObject, "splash2", first, 3.2, [&] {
    int hits = 0;
    for (bool b : gun.bStain) hits += b;
    // Times are kept in whole tenths of a second, so 2.34 s becomes 23 and a gap of 0.5 s becomes
    // 5. At most one entry is added per frame; two stains hit together would be entered a frame
    // apart and fail the gap check.
    if (hits > static_cast<int>(hitsAt.size())) hitsAt.push_back(static_cast<int>(game.engine.time().time() * 10));
  });
  ASSERT_EQ(hitsAt.size(), 2u);
  EXPECT_GE(hitsAt[1] - hitsAt[0], 5) << "a test every 0.5 s, one stain each";
  EXPECT_EQ(flow.starsCleanStains, 2);
  EXPECT_EQ(gun.LeftToBeCleaned, "stain3,stain4,stain5,");
}

TEST(WaterHose, TheNozzleGlidesNoSlowerThanItsMinimumAndNoFasterThanItsMaximum) {
  const float dt = 1.f / 60;
  struct Case {
    float distance;  // metres to the destination
    float speed;     // metres per second expected
  };
  // The speed is 0.8 times the distance, held between 5 and 9: 20 m would give 16 and is cut to 9,
  // 8 m gives 6.4, and 1 m would give 0.8 and is raised to 5. At 0.1 m or nearer the nozzle rests.
  for (Case c : {Case{20, 9}, Case{8, 8 * 0.8f}, Case{1, 5}, Case{0.2f, 5}, Case{0.1f, 0}, Case{0.001f, 0}}) {
    const sb::Vector3 step = HoseTool::glideStep({0, 0, 0}, {c.distance, 0, 0}, dt, 5, 9);
    EXPECT_NEAR(step.magnitude() / dt, c.speed, 0.05f) << c.distance << " m away";
  }
  EXPECT_NEAR(HoseTool::glideStep({0, 0, 0}, {0, 40, 0}, dt, 5, 20).magnitude() / dt, 20, 0.01f) << "the gun's maximum";
}

TEST(WaterHose, TheSheetReachesItsFullSizeAfterSeventyTwoTicksAndNeverGrowsAgain) {
  WashGame game(0);
  game.skipIntroduction();
  auto& hose = *game.flow().WaterHose->getComponent<WaterHose>();
  ASSERT_TRUE(hose.Water);
  int ticks = 0;
  // The ticks are called by hand, so no game time passes. The final 100.8 is 72 steps of 1.4;
  // after 71 steps it would be 99.4 and the loop would go on.
  while (hose.washedPercent <= 100) {
    hose.WaterTick();
    ++ticks;
  }
  EXPECT_EQ(ticks, 72);
  const float full = hose.Water->transform().localScale().y;
  EXPECT_NEAR(full, 180 + 3.2f * 100.8f, 0.01f);
  EXPECT_FLOAT_EQ(hose.waterAlpha(), 1.f);
  for (int i = 0; i < 200; ++i) {
    hose.WaterTick();
    EXPECT_LE(hose.Water->transform().localScale().y, 180 + 3.2f * 101.4f + 0.01f);
  }
  game.runSeconds(1.2);
  EXPECT_FLOAT_EQ(hose.waterAlpha(), 0.f) << "the sheet fades once the hose stops";
}

TEST(HoseTools, SwitchOffAfterTheirDelayUnlessActivatedAgainWithinIt) {
  struct Case {
    int id;
    float delay;  // seconds
  };
  // The holder is checked 0.3 s before the delay ends and again 0.3 s after it. For tool 3 that is
  // at 4.8 s and 5.4 s, for tool 4 at 0.7 s and 1.3 s. A second activation in between must cancel
  // the pending switch-off.
  for (Case c : {Case{3, 5.1f}, Case{4, 1.f}}) {
    for (bool again : {false, true}) {
      WashGame game(0);
      game.skipIntroduction();
      _2DGameplay& flow = game.flow();
      c.id == 3 ? flow.CleanDirt() : flow.CleanStains();
      game.runSeconds(0.2);
      sb::Object* holder = flow.toolObject(c.id)->parent();
      flow.DisableAllTools();
      game.runSeconds(c.delay - 0.3);
      ASSERT_TRUE(holder->activeSelf());
      if (again) c.id == 3 ? flow.CleanDirt() : flow.CleanStains();
      game.runSeconds(0.6);
      EXPECT_EQ(holder->activeSelf(), again) << "tool " << c.id << (again ? " activated again" : " left off");
    }
  }
}

}  // namespace
