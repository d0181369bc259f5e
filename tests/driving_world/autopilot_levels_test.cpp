// The autopilot plays the driving scenes end to end through the player's inputs: the passenger boards at the
// stop, rides, alights at the drop point, and the completion panel pays coins and cash; every level can be
// completed in its time.
#include <cstdlib>

#include "driving/level_positions.h"
#include "driving/passenger_control.h"
#include "level_run.h"
#include "platform/sdk/wallet.h"
#include "platform/vehicle/vehicle_controller.h"
#include "scenes/level_layout.h"
#include "support/temp_folder.h"

namespace {

using world_test::LevelRun;

const char* const kScenes[] = {"Baked School Bus", "Night", "Hill Road"};

using world_test::layoutOf;

/// What the passenger did, seen frame by frame.
struct PassengerLog {
  bool boardedAtStop = false;  ///< first seated while the bus stood on the stop
  int framesRiding = 0;        ///< seated while the bus drove
  bool alightedAtDrop = false; ///< out of the bus, the bus standing on the drop point
  bool boardedEver = false;
};

void watch(LevelRun& run, PassengerLog& log) {
  GameController* gc = run.gc();
  LevelPositions* markers = gc ? gc->levelPositions() : nullptr;
  sb::Object* bus = gc ? gc->currentBus() : nullptr;
  auto* passenger = markers && markers->passenger ? markers->passenger->getComponent<PassengerControl>() : nullptr;
  auto* vehicle = bus ? bus->getComponent<sb::VehicleController>() : nullptr;
  if (!passenger || !vehicle) return;
  auto near = [&](const sb::Ref<sb::Object>& mark) {
    return mark && sb::distance(bus->transform().position(), mark->transform().position()) < 1.5f;
  };
  const bool seated = passenger->ispicked && passenger->object().parent() != nullptr;
  if (seated && !log.boardedEver) {
    log.boardedEver = true;
    log.boardedAtStop = near(markers->pickpoint) && std::abs(vehicle->speed()) < 1;
  }
  if (seated && passenger->playerCarStatus == PassengerControl::CarStatus::Sit && std::abs(vehicle->speed()) > 10)
    ++log.framesRiding;
  if (log.boardedEver && !seated && !log.alightedAtDrop)
    log.alightedAtDrop = near(gc->droppoint) && passenger->object().parent() == nullptr;
}

class FirstLevel : public ::testing::TestWithParam<const char*> {};

TEST_P(FirstLevel, IsPlayedFromLoadToTheCompletionPanelAndPays) {
  const std::string scene = GetParam();
  const game::SceneLayout layout = layoutOf(scene);
  ASSERT_FALSE(layout.levels.empty());
  sb::test::TempFolder folder;
  int reward = 0;
  {
    LevelRun run(folder.path());
    ASSERT_TRUE(run.start(scene, 1)) << "the level did not open with its instruction";
    PassengerLog passenger;
    ASSERT_TRUE(run.runToEnd(layout.levels[0].time + 5, [&] { watch(run, passenger); })) << run.describe();
    EXPECT_TRUE(passenger.boardedAtStop);
    EXPECT_GT(passenger.framesRiding, 60);
    EXPECT_TRUE(passenger.alightedAtDrop);
    // The boarding switched the engine off; the bot's throttle, as a player's, started it again.
    EXPECT_TRUE(run.engine.log().contains("a pedal press started the engine"));

    GameController& gc = *run.gc();
    reward = gc.gameData[0].levelcomletescore;
    EXPECT_EQ(reward, layout.levels[0].reward - gc.levelscoreminus);
    EXPECT_EQ(run.play.text("Canvas/leveluppnl/plusscore"), std::to_string(reward));
    EXPECT_EQ(run.play.text("Canvas/leveluppnl/tipscore"), std::to_string(layout.tip));
    EXPECT_FALSE(run.play.shown("Canvas/levelfailpnl"));
  }
  // The next start of the game finds the pay on disk.
  LevelRun again(folder.path());
  EXPECT_EQ(again.engine.prefs().getInt("coins"), reward);
  auto& wallet = again.engine.service<sb::Wallet>();
  EXPECT_EQ(wallet.getFunds("coins"), reward + layout.tip);
  EXPECT_EQ(wallet.getFunds("cash"), 1);
}

INSTANTIATE_TEST_SUITE_P(DrivingScenes, FirstLevel, ::testing::ValuesIn(kScenes));

/// Sanitizer builds run every level too slowly for CI: they play a sample, one level per scene.
bool sanitized() {
#if defined(__SANITIZE_ADDRESS__)
  return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return true;
#endif
#endif
  return std::getenv("SB_SANITIZED") != nullptr;
}

struct LevelCase {
  const char* scene;
  int number;
  friend void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.scene << " level " << c.number; }
};

std::vector<LevelCase> allLevels() {
  std::vector<LevelCase> out;
  for (const char* scene : kScenes)
    for (int n = 1; n <= game::kLevelsPerScene; ++n) out.push_back({scene, n});
  return out;
}

class EveryLevel : public ::testing::TestWithParam<LevelCase> {};

TEST_P(EveryLevel, IsCompletedByTheAutopilotInItsTime) {
  const LevelCase c = GetParam();
  // The sample: the last level of the day, the middle of the night and the first of the hills.
  if (sanitized() && !((c.number == 9 && std::string(c.scene) == "Baked School Bus") ||
                       (c.number == 5 && std::string(c.scene) == "Night") ||
                       (c.number == 1 && std::string(c.scene) == "Hill Road")))
    GTEST_SKIP() << "sampled in sanitizer builds";
  const game::SceneLayout layout = layoutOf(c.scene);
  ASSERT_GE(static_cast<int>(layout.levels.size()), c.number);
  LevelRun run;
  ASSERT_TRUE(run.start(c.scene, c.number));
  // The level itself fails once its time runs out, so a completion counts only inside the limit.
  EXPECT_TRUE(run.runToEnd(layout.levels[static_cast<std::size_t>(c.number - 1)].time + 2)) << run.describe();
  EXPECT_GT(run.gc()->m_GameTime, 0);
}

INSTANTIATE_TEST_SUITE_P(AllDrivingLevels, EveryLevel, ::testing::ValuesIn(allLevels()),
                         [](const ::testing::TestParamInfo<LevelCase>& info) {
                           std::string name = info.param.scene;
                           std::erase(name, ' ');
                           return name + "_" + std::to_string(info.param.number);
                         });

}  // namespace
