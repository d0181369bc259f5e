// The analytics events a real driving level sends when it starts, is completed and fails.
#include <gtest/gtest.h>

#include <string>

#include "services_level/level_services_game.h"

namespace {

using services_level_test::LevelServicesGame;

// Plays whole levels through LevelServicesGame and counts, by name, the events that reach the
// analytics service. Each start case opens one scene and expects a single Scene_start event ending
// in the mode and the level number less one, so number 4 gives City_Day3. The outcome tests begin
// in day level 4, end it by timeout or by a call to the controller, then ask for another outcome
// to show that the first report stands. Prefix counts back up the exact names, so an extra event
// under another level's name is caught too.
struct StartCase {
  std::string scene;
  std::string mode;
  int number;          // "CurrentLevel", counted from 1
  std::string event;   // the mode followed by the 0-based level index
};

class LevelStartEvent : public ::testing::TestWithParam<StartCase> {};

TEST_P(LevelStartEvent, IsOneEventNamedAfterTheModeAndTheLevelIndex) {
  const StartCase& c = GetParam();
  LevelServicesGame g;
  ASSERT_TRUE(g.passConsent());
  // Waiting for the start-up event first means the zero below covers the whole way to the menu,
  // not just its first frames.
  ASSERT_TRUE(g.runUntil([&] { return g.analytics().count("game_start") == 1; }));
  ASSERT_EQ(g.eventsStartingWith("Scene_start"), 0u);
  ASSERT_TRUE(g.openLevel(c.scene, c.mode, c.number));
  g.play.runSeconds(1);
  EXPECT_EQ(g.eventsStartingWith("Scene_start"), 1u);
  EXPECT_EQ(g.analytics().count(c.event), 1u);
  for (const auto& e : g.analytics().events()) {
    if (e.name == c.event) {
      EXPECT_TRUE(e.parameter.empty()) << "the level is in the name, not in a parameter";
    }
  }
  EXPECT_EQ(g.analytics().count("game_start"), 1u) << "the start-up check reports once per run";
}

// City_Day appears twice so that number 1, the lowest, is seen to give index 0.
INSTANTIATE_TEST_SUITE_P(DrivingScenes, LevelStartEvent,
                         ::testing::Values(StartCase{"Baked School Bus", "City_Day", 4, "Scene_startCity_Day3"},
                                           StartCase{"Baked School Bus", "City_Day", 1, "Scene_startCity_Day0"},
                                           StartCase{"Night", "City_Night", 2, "Scene_startCity_Night1"},
                                           StartCase{"Hill Road", "offRoad", 9, "Scene_startoffRoad8"}));

/// A first-time player past the consent, in day level 4, driving.
void startDayLevelFour(LevelServicesGame& g) {
  // ASSERT macros return from the function they stand in, so this helper has to be void.
  ASSERT_TRUE(g.passConsent());
  ASSERT_TRUE(g.openLevel("Baked School Bus", "City_Day", 4));
  ASSERT_TRUE(g.play.press("Canvas/instructionpnl/BTNOk"));
}

TEST(LevelOutcomeEvents, ATimedOutLevelReportsOneFailure) {
  LevelServicesGame g;
  startDayLevelFour(g);
  // Half a second left on the level clock runs out well within the ten seconds that runUntil
  // allows.
  g.gc()->m_GameTime = 0.5f;
  ASSERT_TRUE(g.runUntil([&] { return g.play.shown("Canvas/levelfailpnl"); }));
  g.play.runSeconds(1);
  // Later requests, and the empty happiness bar seen on later frames, leave the report as it was.
  g.gc()->LevelFail();
  g.gc()->customerhappybar->fillAmount = 0;
  g.play.runSeconds(1);
  EXPECT_EQ(g.analytics().count("level_failCity_Day3"), 1u);
  EXPECT_EQ(g.eventsStartingWith("level_fail"), 1u);
  EXPECT_EQ(g.eventsStartingWith("level_Complete"), 0u);
}

TEST(LevelOutcomeEvents, ACompletedLevelReportsSuccessAndIgnoresLaterFailure) {
  LevelServicesGame g;
  startDayLevelFour(g);
  // The boarding and trigger-zone components end a level through this call.
  g.gc()->levelcomplete();
  g.play.runFrames(2);
  ASSERT_TRUE(g.play.shown("Canvas/leveluppnl"));
  // A spent clock and a direct request are both tried, as either one fails a level that is still
  // running.
  g.gc()->m_GameTime = 0;
  g.gc()->LevelFail();
  g.play.runSeconds(1);
  EXPECT_EQ(g.analytics().count("level_CompleteCity_Day3"), 1u);
  EXPECT_EQ(g.eventsStartingWith("level_Complete"), 1u);
  EXPECT_EQ(g.eventsStartingWith("level_fail"), 0u);
}

TEST(LevelOutcomeEvents, NextReportsTheNextLevelsStart) {
  LevelServicesGame g;
  startDayLevelFour(g);
  g.gc()->levelcomplete();
  g.play.runFrames(2);
  ASSERT_TRUE(g.play.press("Canvas/leveluppnl/BTNNext"));
  // The pointer is tested before levelIndex is read because the scene changes during this wait.
  // Level 4 has index 3, so index 4 is the level after it.
  ASSERT_TRUE(g.runUntil([&] { return g.gc() && g.gc()->levelIndex == 4 && g.play.shown("Canvas/instructionpnl"); }));
  g.play.runFrames(2);
  EXPECT_EQ(g.analytics().count("Scene_startCity_Day3"), 1u);
  EXPECT_EQ(g.analytics().count("Scene_startCity_Day4"), 1u);
  EXPECT_EQ(g.eventsStartingWith("Scene_start"), 2u);
}

}  // namespace
