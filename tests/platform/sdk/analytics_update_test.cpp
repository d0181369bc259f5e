// The analytics service's check off the main thread and its event log; the store update service's answers.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/core/engine.h"
#include "platform/sdk/analytics_sdk.h"
#include "platform/sdk/engine_in.h"
#include "support/temp_folder.h"
#include "platform/sdk/update_sdk.h"

namespace sb {
namespace {

// Checks two simulated services whose answers come back while the engine ticks. The analytics
// tests wait for a dependency check to call back, then log events, restart on the same folder and
// read the file line by line. The update tests hold on to a request object and poll its isDone
// flag instead of using a callback. Delays are tested by running just under and just over the
// configured number of 1/60 second frames. Both services are configured before the first request
// is made.
constexpr double kFrame = 1.0 / 60;

TEST(AnalyticsSdk, TheCheckRunsOffTheMainThreadAndAnswersOnItAfterItsTime) {
  Engine engine;
  AnalyticsSdk& sdk = engine.service<AnalyticsSdk>();
  AnalyticsSettings s;
  s.dependencyStatus = "UnavailableUpdating";
  s.checkSeconds = 0.1;
  sdk.configure(s);
  // Empty until the callback runs, which tells "no answer yet" apart from any status value.
  std::optional<DependencyStatus> got;
  std::thread::id answeredOn;
  sdk.checkAndFixDependenciesAsync([&](DependencyStatus st) {
    got = st;
    answeredOn = std::this_thread::get_id();
  });
  // The check takes 0.1 seconds, or six frames. Five frames must leave it pending, and two more
  // take it past its time.
  for (int i = 0; i < 5; ++i) engine.tick(kFrame);
  EXPECT_FALSE(got) << "not before its time";
  for (int i = 0; i < 2; ++i) engine.tick(kFrame);
  ASSERT_TRUE(got);
  EXPECT_EQ(*got, DependencyStatus::UnavailableUpdating);
  // The callback has to run on the thread that ticks the engine, so game code can touch engine
  // objects in it without locks.
  EXPECT_EQ(answeredOn, std::this_thread::get_id());
  EXPECT_FALSE(sdk.checkPending());
}

TEST(AnalyticsSdk, AnUnknownStatusNameIsLoggedAndReportsUnavailable) {
  Engine engine;
  AnalyticsSdk& sdk = engine.service<AnalyticsSdk>();
  AnalyticsSettings s;
  s.dependencyStatus = "Fine";
  s.checkSeconds = 0;
  sdk.configure(s);
  std::optional<DependencyStatus> got;
  sdk.checkAndFixDependenciesAsync([&](DependencyStatus st) { got = st; });
  engine.tick(kFrame);
  // An empty optional never equals a value, so this also proves that the answer arrived after one
  // tick.
  EXPECT_EQ(got, DependencyStatus::UnavailableOther);
  EXPECT_TRUE(engine.log().contains("unknown dependency status \"Fine\""));
}

TEST(AnalyticsSdk, EventsAreKeptInMemoryAndAppendedAsJsonLines) {
  sb::test::TempFolder folder;
  {
    // The inner scope ends this engine before the second one opens the same folder, as a restart
    // would.
    Engine engine(sbtest::engineIn(folder.path()));
    AnalyticsSdk& sdk = engine.service<AnalyticsSdk>();
    sdk.logEvent("game_start");
    sdk.logEvent("ad_reward_prompt", "ad_unit_id", std::string("8a6e2d4f0b9c1e37"));
    sdk.logEvent("daily_notification", "day_reward", std::int64_t{3});
    EXPECT_EQ(sdk.events().size(), 3u);
    EXPECT_EQ(sdk.count("game_start"), 1u);
  }
  Engine again(sbtest::engineIn(folder.path()));
  again.service<AnalyticsSdk>().logEvent("Scene_startCity_Day3");
  std::ifstream in(folder.path() / "analytics.jsonl");
  std::vector<nlohmann::json> lines;
  // Parsing line by line throws if any line is not complete JSON by itself, so an event may not
  // spread over several lines.
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 4u) << "a later run appends";
  EXPECT_EQ(lines[0]["name"], "game_start");
  // An event without parameters leaves the key out instead of writing an empty object.
  EXPECT_FALSE(lines[0].contains("params"));
  EXPECT_EQ(lines[1]["params"]["ad_unit_id"], "8a6e2d4f0b9c1e37");
  // The integer must stay a JSON number; text such as "3" would fail here.
  EXPECT_TRUE(lines[2]["params"]["day_reward"].is_number_integer());
  EXPECT_EQ(lines[3]["name"], "Scene_startCity_Day3");
}

// One row of settings and what they should lead to. The first two fields are the setting texts,
// and the last two are the expected outcome of the request.
struct UpdateCase {
  const char* availability;
  const char* error;
  bool succeeds;
  UpdateAvailability expected;
};

// The last two rows are the failures: an error code overrides a valid availability, and an unknown
// availability name fails even with NoError. In both, the result falls back to
// UnknownAvailability, so a caller must look at succeeded() to tell them from the third row.
TEST(UpdateSdk, InformationFollowsTheSettings) {
  for (const UpdateCase& c : std::vector<UpdateCase>{
           {"UpdateAvailable", "NoError", true, UpdateAvailability::UpdateAvailable},
           {"UpdateNotAvailable", "NoError", true, UpdateAvailability::UpdateNotAvailable},
           {"UnknownAvailability", "NoError", true, UpdateAvailability::UnknownAvailability},
           {"DeveloperTriggeredUpdateInProgress", "NoError", true, UpdateAvailability::DeveloperTriggeredUpdateInProgress},
           {"UpdateAvailable", "ApiNotAvailable", false, UpdateAvailability::UnknownAvailability},
           {"Someday", "NoError", false, UpdateAvailability::UnknownAvailability},
       }) {
    Engine engine;
    UpdateSdk& sdk = engine.service<UpdateSdk>();
    UpdateSettings s;
    s.availability = c.availability;
    s.errorCode = c.error;
    // Six frames long: the request is still open after one tick and has ended after seven.
    s.requestSeconds = 0.1;
    sdk.configure(s);
    auto info = sdk.requestUpdateInfo();
    engine.tick(kFrame);
    EXPECT_FALSE(info->isDone);
    for (int i = 0; i < 6; ++i) engine.tick(kFrame);
    ASSERT_TRUE(info->isDone) << c.availability;
    EXPECT_EQ(info->succeeded(), c.succeeds) << c.availability << " " << c.error;
    EXPECT_EQ(info->result.availability, c.expected) << c.availability;
    // Compared only where the settings name an error. The "Someday" row fails although its setting
    // says NoError, so its setting text is no guide to the reported error.
    if (std::string(c.error) != "NoError") {
      EXPECT_EQ(toString(info->error), std::string(c.error));
    }
  }
}

TEST(UpdateSdk, TheImmediateFlowShowsOnlyWhenAnUpdateIsOfferedAndEnds) {
  Engine engine;
  UpdateSdk& sdk = engine.service<UpdateSdk>();
  auto offered = sdk.startUpdate({UpdateAvailability::UpdateAvailable, 2}, AppUpdateOptions::immediateUpdate(false));
  // The flow is up as soon as startUpdate() returns, before any tick. The 20 frames that follow, a
  // third of a second, are enough for it to end by itself.
  EXPECT_TRUE(sdk.flowShowing());
  for (int i = 0; i < 20; ++i) engine.tick(kFrame);
  EXPECT_TRUE(offered->succeeded());
  EXPECT_FALSE(sdk.flowShowing());
  auto none = sdk.startUpdate({UpdateAvailability::UpdateNotAvailable, 0}, AppUpdateOptions::immediateUpdate(false));
  EXPECT_FALSE(sdk.flowShowing());
  for (int i = 0; i < 20; ++i) engine.tick(kFrame);
  EXPECT_TRUE(none->isDone);
  EXPECT_EQ(none->error, UpdateErrorCode::ErrorUpdateUnavailable);
  // The refused start counts as a request as well.
  EXPECT_EQ(sdk.updateRequests(), 2);
}

}  // namespace
}  // namespace sb
