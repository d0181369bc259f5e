// What leads a player round a level: the arrow over the bus and the minimap's route aim at the stop, each
// checkpoint in turn, the drop point and the finish, never at the level's origin; the stop's veil does not
// stay over the drive.
#include <cmath>
#include <string>
#include <vector>

#include "driving/look_at.h"
#include "level_run.h"
#include "platform/minimap/minimap_route.h"
#include "platform/render/renderer.h"
#include "platform/vehicle/vehicle_controller.h"
#include "scenes/level_layout.h"

namespace {

using world_test::LevelRun;

/// Degrees between the arrow's heading and the way to its target, seen from above.
float headingError(const sb::Object& arrow, sb::Vector3 target) {
  sb::Vector3 f = arrow.transform().forward(), to = target - arrow.transform().position();
  float a = std::atan2(f.x, f.z) - std::atan2(to.x, to.z);
  a = std::fmod(std::fabs(a) * 57.29578f, 360.f);
  return std::min(a, 360 - a);
}

struct Seen {
  std::vector<std::string> goals;  ///< the minimap's destinations, in the order they came
  int framesOffAim = 0;            ///< the arrow or the route pointed elsewhere than the goal
  int framesArrowAway = 0;         ///< the arrow was not drawn over the bus
  int framesVeiled = 0;            ///< the stop's veil was still up with the bus on the move again
  bool veilSeen = false;
  std::string firstFault;
};

void look(LevelRun& run, Seen& seen) {
  GameController* gc = run.gc();
  sb::Object* bus = gc ? gc->currentBus() : nullptr;
  auto* arrow = LookAT::ins.get();
  if (!gc || !bus || !bus->activeInHierarchy() || !arrow || !gc->minimap || gc->islevelcompleted) return;
  sb::Object* goal = gc->minimap->destinationPoint.get();
  if (!goal) return;
  if (seen.goals.empty() || seen.goals.back() != goal->name()) seen.goals.push_back(goal->name());
  auto fault = [&](int& counter, const std::string& what) {
    if (counter++ == 0 && seen.firstFault.empty())
      seen.firstFault = what + " while heading for " + goal->name();
  };
  const sb::Vector3 goalAt = goal->transform().position();
  const auto& line = gc->minimap->route();
  // The line is replanned once an end has moved 3 m; a frame of driving adds a little.
  if (line.empty() || sb::distance(line.back(), goalAt) > 3.5f ||
      sb::distance(line.front(), bus->transform().position()) > 4 || !(arrow->target == goal) ||
      headingError(arrow->object(), goalAt) > 3)
    fault(seen.framesOffAim,
          "aim (line " + std::to_string(line.size()) + " points, end " +
              std::to_string(line.empty() ? -1.f : sb::distance(line.back(), goalAt)) + " m off, start " +
              std::to_string(line.empty() ? -1.f : sb::distance(line.front(), bus->transform().position())) +
              " m off, arrow " + (arrow->target == goal ? "on" : "off") + " target, heading " +
              std::to_string(headingError(arrow->object(), goalAt)) + " deg off)");
  const sb::Vector3 over = arrow->transform().position() - bus->transform().position();
  auto* drawn = arrow->object().getComponentInChildren<sb::MeshRenderer>();
  if (!drawn || over.y < 3 || std::hypot(over.x, over.z) > 0.5f) fault(seen.framesArrowAway, "arrow away");
  if (gc->fadescreen && gc->fadescreen->activeSelf()) {
    seen.veilSeen = true;
    // The stop takes the wheel as the bus rolls in; once the walker has handed it back, the veil must be
    // gone.
    auto* vehicle = bus->getComponent<sb::VehicleController>();
    if (vehicle && vehicle->driverInput() && std::fabs(gc->speed1) > 10)
      fault(seen.framesVeiled, "veil up at speed");
  }
}

class Guidance : public ::testing::TestWithParam<const char*> {};

TEST_P(Guidance, LeadsToTheStopEachCheckpointTheDropPointAndTheFinish) {
  const std::string scene = GetParam();
  auto layout = game::loadSceneLayout(game::sceneFileFor(scene, game::assetsDir()), game::assetsDir());
  ASSERT_TRUE(layout.layout) << layout.error;
  const game::LevelLayout& level = layout.layout->levels.front();
  LevelRun run;
  ASSERT_TRUE(run.start(scene, 1));
  Seen seen;
  look(run, seen);
  ASSERT_TRUE(run.runToEnd(level.time + 5, [&] { look(run, seen); })) << run.describe();

  std::vector<std::string> expected{"PickPoint"};
  for (std::size_t i = 0; i < level.checkpoints.size(); ++i)
    expected.push_back("Checkpoint" + std::to_string(i));
  expected.push_back("DropPoint");
  // The passenger may alight and complete the level before the bus turns for the finish.
  if (seen.goals.size() == expected.size() + 1) expected.push_back("Finish");
  EXPECT_EQ(seen.goals, expected);
  EXPECT_EQ(seen.framesOffAim, 0) << seen.firstFault;
  EXPECT_EQ(seen.framesArrowAway, 0) << seen.firstFault;
  EXPECT_TRUE(seen.veilSeen) << "the stop shows its veil";
  EXPECT_EQ(seen.framesVeiled, 0) << "and it lifts when the walker hands the bus back";
}

INSTANTIATE_TEST_SUITE_P(DrivingScenes, Guidance, ::testing::Values("Baked School Bus", "Night", "Hill Road"),
                         [](const auto& info) {
                           std::string name = info.param;
                           std::erase(name, ' ');
                           return name;
                         });

}  // namespace
