// The map's edge: a bus driven at it on the throttle key stops at the barrier.
#include <string>

#include "level_run.h"
#include "platform/physics/rigidbody.h"
#include "scenes/driving_world.h"
#include "scenes/level_layout.h"

namespace {

using world_test::LevelRun;

game::WorldLayout worldOf(const std::string& scene) { return world_test::layoutOf(scene).world; }

float halfSizeOf(const std::string& scene) { return worldOf(scene).size / 2; }

/// The level running, its bus set down facing +x at (x, z), `lift` metres over the ground there.
sb::Object& busAt(LevelRun& run, const std::string& scene, float x, float z, float lift) {
  EXPECT_TRUE(run.open(scene, 1));
  EXPECT_TRUE(run.play.press("Canvas/instructionpnl/BTNOk"));
  sb::Object& bus = *run.gc()->currentBus();
  const float ground = game::GroundHeight(worldOf(scene)).at(x, z);
  // Set-up only: the test needs the bus near an edge, which no level starts it at.
  bus.transform().setPositionAndRotation({x, ground + lift, z}, sb::Quaternion::euler(0, 90, 0));
  run.play.runSeconds(1);
  return bus;
}

struct Edge {
  const char* scene;
  float z;  ///< m: a line to the east edge over open ground that a bus can climb
};

class WorldEdge : public ::testing::TestWithParam<Edge> {};

TEST_P(WorldEdge, StopsABusDrivenAtItFlatOut) {
  const std::string scene = GetParam().scene;
  const float half = halfSizeOf(scene);
  LevelRun run;
  sb::Object& bus = busAt(run, scene, half - 45, GetParam().z, 0.5f);
  float furthest = 0;
  run.play.setKey(sb::Key::UpArrow, true);
  for (int i = 0; i < 15 * 60; ++i) {
    run.play.runFrames(1);
    furthest = std::max(furthest, bus.transform().position().x);
  }
  run.play.setKey(sb::Key::UpArrow, false);
  run.play.runSeconds(1);
  EXPECT_GT(furthest, half - 8) << "the bus reached the edge";
  EXPECT_LT(furthest, half) << "and stayed on the map";
  EXPECT_GT(bus.transform().position().y, -1);
  EXPECT_FALSE(run.gc()->m_IsLevelFailed);
}

INSTANTIATE_TEST_SUITE_P(Maps, WorldEdge,
                         ::testing::Values(Edge{"Baked School Bus", 37.5f}, Edge{"Hill Road", 150}),
                         [](const auto& info) {
                           std::string name = info.param.scene;
                           std::erase(name, ' ');
                           return name;
                         });

}  // namespace
