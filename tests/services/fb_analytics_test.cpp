// Analytics events with the game's names, the start-up check and the developer controls.
#include <gtest/gtest.h>

#include "platform/sdk/analytics_sdk.h"
#include "services/fb_analytics.h"
#include "services/services_fixture.h"

namespace {

// Checks the analytics component through the list of events that the simulated SDK records. Each
// test first calls make with the result of the dependency check; it sets that result before the
// engine's services exist, adds the component and runs 0.1 s so the check is answered. A
// successful check sends game_start, which is therefore the first event in the list. The component
// is also reachable through the static f_base, which must keep pointing to the first one across
// scene loads.
struct AnalyticsTest : ::testing::Test {
  std::unique_ptr<sbtest::ServicesFixture> f;
  FbAnalytics* a = nullptr;
  void make(const char* status) {
    f = std::make_unique<sbtest::ServicesFixture>(
        [status](sb::ServicesConfig& c) { c.analytics.dependencyStatus = status; });
    a = &sb::build::object(*f->engine, "Analytics").add<FbAnalytics>();
    f->run(0.1);
  }
  sb::AnalyticsSdk& sdk() { return f->engine->service<sb::AnalyticsSdk>(); }
};

TEST_F(AnalyticsTest, ASuccessfulCheckSendsGameStartOnce) {
  make("Available");
  EXPECT_EQ(FbAnalytics::f_base.get(), a);
  EXPECT_EQ(a->dependencyStatus, sb::DependencyStatus::Available);
  EXPECT_EQ(sdk().count("game_start"), 1u);
  EXPECT_TRUE(f->engine->log().has("All analytics dependencies are available: Available"));
}

TEST_F(AnalyticsTest, AFailedCheckSendsNoGameStartButLaterEventsStillGo) {
  make("UnavailableMissing");
  EXPECT_EQ(a->dependencyStatus, sb::DependencyStatus::UnavailableMissing);
  EXPECT_EQ(sdk().count("game_start"), 0u);
  EXPECT_TRUE(f->engine->log().has("Could not resolve all analytics dependencies: UnavailableMissing"));
  // The failed check holds back only game_start. Later calls do not look at the status and still
  // reach the SDK, with the level appended to the event name.
  a->LogLevelFail("City_Night2");
  EXPECT_EQ(sdk().count("level_failCity_Night2"), 1u);
}

TEST_F(AnalyticsTest, EventNamesAndParametersAreTheGamesOwn) {
  make("Available");
  const std::string mode = "City_Day";
  const int level = 3;
  // Goes through the static access point, while the calls below use the pointer from make. Mode
  // and level are joined by the caller: "City_Day" and 3 give "City_Day3", which ends up in the
  // event name.
  FbAnalytics::f_base->LogSceneStart(mode + std::to_string(level));
  EXPECT_EQ(sdk().count("Scene_startCity_Day3"), 1u);
  a->LogLevelSuccess("offRoad1");
  a->LogLevelWrongAnswer("parkingMode4");
  a->LogAdRewardPrompt("8a6e2d4f0b9c1e37");
  a->notification(5);
  a->LogNotificationClick("reminder");
  a->LogRewardedAdImpression("garage");
  a->LogTryPurchase("bus_2");
  a->LoginterstAdImpression("menu");
  a->LogGameComplete(7);
  a->SetScreenName("MainMenu");
  struct Sent {
    std::string name, parameter;
    // The empty alternative stands for an event without a parameter. Variants compare equal only
    // when they hold the same alternative, so numbers are written as 64-bit integers to match the
    // recorded type.
    std::variant<std::monostate, std::string, std::int64_t> value;
  };
  // In call order, since events are compared by position. Level completion carries the level in
  // the event name, whereas a wrong answer has a fixed name and passes the level as a parameter.
  const std::vector<Sent> expected = {
      {"level_CompleteoffRoad1", "", {}},
      {"level_wrong_answer", sb::AnalyticsSdk::kParameterLevelName, std::string("parkingMode4")},
      {"ad_reward_prompt", "ad_unit_id", std::string("8a6e2d4f0b9c1e37")},
      {"daily_notification", "day_reward", std::int64_t{5}},
      {"notification_click", "notification_click", std::string("reminder")},
      {"RewardedAd_impression", "Placeholder_name", std::string("garage")},
      {"click_item", "click_item", std::string("bus_2")},
      {"InterstitialAd", "Placeholder_name", std::string("menu")},
      {"game_complete", "number_of_correct_answers", std::int64_t{7}},
  };
  const auto& events = sdk().events();
  // Asserted because the loop indexes the list: two earlier events plus these nine make eleven.
  ASSERT_EQ(events.size(), 2 + expected.size()) << "game_start, the scene start, then these; SetScreenName sends nothing";
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const auto& e = events[i + 2];
    EXPECT_EQ(e.name, expected[i].name);
    EXPECT_EQ(e.parameter, expected[i].parameter) << e.name;
    EXPECT_EQ(e.value, expected[i].value) << e.name;
  }
}

TEST_F(AnalyticsTest, TheDeveloperErrorsLeaveTheGameRunning) {
  make("Available");
  // The exception leaves the method, so call reports false and the engine logs it with the
  // component, method and object name.
  EXPECT_FALSE(a->call("ThrowUncaughtException"));
  EXPECT_TRUE(f->engine->log().has("Causing a platform crash."));
  EXPECT_TRUE(f->engine->log().contains("Exception in FbAnalytics.ThrowUncaughtException on 'Analytics': "
                                        "Uncaught exception created from UI."));
  const std::size_t lines = f->engine->log().lines().size();
  // Here the exception is caught inside the method, so call reports true and exactly one line is
  // added to the log.
  EXPECT_TRUE(a->call("LogCaughtException"));
  EXPECT_EQ(f->engine->log().lines().size(), lines + 1);
  EXPECT_TRUE(f->engine->log().has("Catching an logging an exception."));
  // Runs further frames to show that the component is still alive after both errors.
  f->run(0.1);
  EXPECT_TRUE(FbAnalytics::f_base);
}

TEST_F(AnalyticsTest, OneAnalyticsComponentSurvivesLoadsAndASecondLeaves) {
  make("Available");
  // The next scene adds a second component. It must remove itself without replacing f_base or
  // sending another game_start.
  f->engine->scenes().setBuildList(
      {{"Next", [](sb::Engine& e) { sb::build::object(e, "Analytics").add<FbAnalytics>(); }}});
  f->engine->scenes().loadScene("Next");
  f->run(0.1);
  EXPECT_EQ(FbAnalytics::f_base.get(), a);
  EXPECT_EQ(f->engine->findObjectsOfType<FbAnalytics>().size(), 1u);
  EXPECT_EQ(sdk().count("game_start"), 1u);
}

}  // namespace
