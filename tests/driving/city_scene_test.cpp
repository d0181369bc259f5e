// The city pedestrians in the game's own scenes: present in the day and night city, not on the hill road,
// their status behind a debug key, and the bus that runs one over pays for it.
#include <gtest/gtest.h>

#include "driving/ai_character_control.h"
#include "driving/ai_contoller.h"
#include "driving/game_controller.h"
#include "driving_world/level_run.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_builder.h"
#include "platform/physics/rigidbody.h"
#include "platform/traffic/traffic_system.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_controller.h"

namespace {

using world_test::LevelRun;

/// Opens level 1 of `scene` and confirms its instruction, leaving the wheel to the test.
bool open(LevelRun& run, const std::string& scene) {
  run.engine.prefs().setString("Mode", world_test::modeOf(scene));
  run.engine.prefs().setInt("CurrentLevel", 1);
  run.engine.prefs().setInt("Tutorial_end", 1);
  run.switchTo(scene);
  run.play.runFrames(2);
  return run.play.press("Canvas/instructionpnl/BTNOk");
}

class CityScene : public ::testing::TestWithParam<const char*> {};

TEST_P(CityScene, PedestriansComeOnTheSidewalksUpToTheLimitWithTheirStatusBehindF3) {
  LevelRun run;
  ASSERT_TRUE(open(run, GetParam()));
  AIContoller* ai = AIContoller::manager.get();
  ASSERT_TRUE(ai);
  EXPECT_FALSE(ai->showStatus);
  EXPECT_FALSE(run.play.shown("AIStatus/MaxHumans"));
  run.play.runSeconds(20);
  EXPECT_GT(ai->currentHumans, 0);
  EXPECT_LE(ai->currentHumans, ai->maxHumans);
  EXPECT_EQ(ai->player.get(), run.gc()->currentBus()) << "the despawners measure from the bus in play";
  const int npc = run.engine.service<sb::NavBuilder>().getAreaFromName("NPC");
  ASSERT_GE(npc, 0);
  for (auto* p : run.engine.findObjectsOfType<AICharacterControl>()) EXPECT_TRUE(p->agent && p->agent->isOnNavMesh());
  auto* traffic = run.engine.findObjectOfType<sb::TrafficSystem>();
  ASSERT_TRUE(traffic);
  for (sb::TrafficCar* car : traffic->cars()) EXPECT_TRUE(car->object().compareTag("Vehicle"));

  run.engine.input().setKey(sb::Key::F3, true);
  run.play.runFrames(1);
  run.engine.input().setKey(sb::Key::F3, false);
  run.play.runSeconds(0.5);
  EXPECT_TRUE(run.play.shown("AIStatus/MaxHumans"));
  EXPECT_EQ(run.play.text("AIStatus/MaxHumans").value_or(""), "Max Humans: " + std::to_string(ai->currentHumans) + "/8");
}

INSTANTIATE_TEST_SUITE_P(DayAndNight, CityScene, ::testing::Values("Baked School Bus", "Night"));

TEST(HillRoad, HasNoPedestrians) {
  LevelRun run;
  ASSERT_TRUE(open(run, "Hill Road"));
  run.play.runSeconds(3);
  EXPECT_FALSE(AIContoller::manager);
  EXPECT_TRUE(run.engine.findObjectsOfType<AICharacterControl>().empty());
}

TEST(CityBus, RunningOverAPedestrianFellsItAndCostsTwentyCoins) {
  LevelRun run;
  ASSERT_TRUE(open(run, "Baked School Bus"));
  AIContoller* ai = AIContoller::manager.get();
  GameController* gc = run.gc();
  ASSERT_TRUE(ai && gc);
  ai->maxHumans = 0;  // only the one placed here
  sb::Object* bus = gc->currentBus();
  ASSERT_TRUE(bus);
  const sb::Vector3 ahead = bus->transform().position() + bus->transform().forward() * 18;
  sb::Object& p = run.engine.instantiate(ai->humansPrefabs[0], {ahead.x, 0, ahead.z}, sb::Quaternion::identity());
  p.getComponent<sb::NavAgent>()->setEnabled(false);  // it stands in the road and waits
  sb::Ref<sb::Object> pedestrian = &p;
  const int before = gc->levelscoreminus;
  // The player's own pedal, as a person presses it.
  run.engine.input().holdAxis("Vertical", 1);
  bool fell = false;
  for (int i = 0; i < 600 && !fell; ++i) {
    run.play.runFrames(1);
    fell = pedestrian && !pedestrian->getComponent<AICharacterControl>();
  }
  run.engine.input().releaseAxis("Vertical");
  ASSERT_TRUE(fell) << "bus at speed " << bus->getComponent<sb::VehicleController>()->speed();
  run.play.runSeconds(1);
  EXPECT_GE(gc->levelscoreminus - before, 20);
  EXPECT_EQ((gc->levelscoreminus - before) % 20, 0);
  run.play.runSeconds(10);
  EXPECT_FALSE(pedestrian);
}

}  // namespace
