// The update check's log lines for each answer of the store's update service.
#include <gtest/gtest.h>

#include "platform/sdk/update_sdk.h"
#include "services/services_fixture.h"
#include "services/update_manager.h"

namespace {

// Feeds the update component scripted answers from a simulated store service and compares its log
// lines and the number of update flows it requests. The component is only added to an object; it
// asks by itself when it starts, so the tests run the engine and then read the results. The filter
// here keeps lines that mention appUpdateInfoResult or begin with "Update ", in log order, so that
// unrelated engine output does not disturb the comparison.
std::vector<std::string> infoLines(const sb::Log& log) {
  std::vector<std::string> out;
  for (const auto& l : log.lines())
    if (l.text.find("appUpdateInfoResult") != std::string::npos || l.text.rfind("Update ", 0) == 0)
      out.push_back(l.text);
  return out;
}

TEST(UpdateManagerTest, LogsWhatTheServiceAnswersAndAlwaysAsksForTheFlowAfterAnAnswer) {
  struct Case {
    const char* availability;
    const char* error;
    std::vector<std::string> lines;
    int flows;
  };
  // Only UpdateAvailable is logged as available; the other three states share one line. The flow
  // is requested after each of the four, even with no update to offer, and only an error leaves
  // the count at 0.
  for (const Case& c : std::vector<Case>{
           {"UpdateAvailable", "NoError", {"appUpdateInfoResult", "Update Available"}, 1},
           {"UpdateNotAvailable", "NoError", {"appUpdateInfoResult", "Update Not Available"}, 1},
           {"UnknownAvailability", "NoError", {"appUpdateInfoResult", "Update Not Available"}, 1},
           {"DeveloperTriggeredUpdateInProgress", "NoError", {"appUpdateInfoResult", "Update Not Available"}, 1},
           {"UpdateAvailable", "ErrorUnknown", {"appUpdateInfoResult", "Error appUpdateInfoResult"}, 0},
       }) {
    sbtest::ServicesFixture f([&](sb::ServicesConfig& s) {
      s.update.availability = c.availability;
      s.update.errorCode = c.error;
      // The answer arrives after 0.2 s, well inside the one second run below, so the component has
      // to wait for it over several frames.
      s.update.requestSeconds = 0.2;
    });
    sb::build::object(*f.engine, "Updater").add<UpdateManager>();
    f.run(1);
    EXPECT_EQ(infoLines(f.engine->log()), c.lines) << c.availability << " " << c.error;
    EXPECT_EQ(f.engine->service<sb::UpdateSdk>().updateRequests(), c.flows) << c.availability;
  }
}

TEST(UpdateManagerTest, EachStartOfItsSceneChecksAgain) {
  sbtest::ServicesFixture f;
  f.engine->scenes().setBuildList({{"Boot", [](sb::Engine& e) { sb::build::object(e, "Updater").add<UpdateManager>(); }}});
  f.engine->scenes().loadScene("Boot");
  f.run(0.5);
  // Loading the scene again builds a new updater, which asks once more. Nothing is remembered from
  // the first check, so requests and log lines both come to two.
  f.engine->scenes().reloadActiveScene();
  f.run(0.5);
  EXPECT_EQ(f.engine->service<sb::UpdateSdk>().infoRequests(), 2);
  EXPECT_EQ(f.engine->log().count("Update Not Available"), 2u);
}

}  // namespace
