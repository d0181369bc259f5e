// Each way a real level fails shows the fail panel with a line saying why.
#include <functional>
#include <string>

#include "driving/level_positions.h"
#include "level_run.h"
#include "platform/ui/image.h"
#include "scenes/driving_world.h"
#include "scenes/level_layout.h"

namespace {

using world_test::LevelRun;

game::WorldLayout worldOf(const std::string& scene) { return world_test::layoutOf(scene).world; }

/// Set-up only: puts the bus where no level starts it, on the ground there plus `lift` metres.
void setBusDown(LevelRun& run, const std::string& scene, float x, float z, float lift) {
  sb::Object& bus = *run.gc()->currentBus();
  const float ground = game::GroundHeight(worldOf(scene)).at(x, z);
  bus.transform().setPositionAndRotation({x, ground + lift, z}, bus.transform().rotation());
}

struct FailCase {
  const char* name;
  const char* scene;
  /// Brings the level to its end the way the case names; the level's own rules then fail it.
  std::function<void(LevelRun&)> cause;
  const char* line;
};

class FailReason : public ::testing::TestWithParam<FailCase> {};

TEST_P(FailReason, IsTheFailPanelsLine) {
  const FailCase& c = GetParam();
  LevelRun run;
  ASSERT_TRUE(run.open(c.scene, 1));
  ASSERT_TRUE(run.play.press("Canvas/instructionpnl/BTNOk"));
  run.play.runFrames(2);
  c.cause(run);
  run.play.runSeconds(4);
  ASSERT_TRUE(run.gc()->m_IsLevelFailed);
  EXPECT_TRUE(run.play.shown("Canvas/levelfailpnl"));
  EXPECT_EQ(run.play.text("Canvas/levelfailpnl/Title"), "Level Failed");
  EXPECT_EQ(run.play.text("Canvas/levelfailpnl/txtfailreason"), c.line);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, FailReason,
    ::testing::Values(
        FailCase{"TimeUp", "Baked School Bus", [](LevelRun& r) { r.gc()->m_GameTime = 0.5f; }, "Time is up."},
        FailCase{"OutOfFuel", "Baked School Bus",
                 [](LevelRun& r) {
                   r.gc()->petrollbar->fillAmount = 0.001f;
                   r.play.runSeconds(1);
                   ASSERT_TRUE(r.play.press("Canvas/pnlrefill/NoThanks"));
                 },
                 "The bus ran out of fuel."},
        // What the obstacles do to the bar: the level reacts on its next frame.
        FailCase{"Unhappy", "Baked School Bus", [](LevelRun& r) { r.gc()->customerhappybar->fillAmount = 0; },
                 "The passenger got too unhappy."},
        FailCase{"Water", "Hill Road",
                 [](LevelRun& r) {
                   sb::Object* water = r.gc()->levelPositions()->object().findChild("Water0");
                   ASSERT_NE(water, nullptr);
                   sb::Vector3 at = water->transform().position();
                   setBusDown(r, "Hill Road", at.x, at.z, 0.3f);
                 },
                 "The bus drove into the water."},
        FailCase{"FellOff", "Hill Road",
                 [](LevelRun& r) { setBusDown(r, "Hill Road", worldOf("Hill Road").size / 2 + 20, 0, 2); },
                 "The bus fell off the map."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
