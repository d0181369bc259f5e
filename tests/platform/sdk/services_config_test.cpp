// services.json: good fields are taken, bad ones are logged one by one and keep their defaults.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/sdk/ad_sdk.h"
#include "platform/sdk/services_config.h"
#include "platform/sdk/engine_in.h"
#include "support/temp_folder.h"

namespace sb {
namespace {

// Checks how service settings are read from JSON, first directly through fromJson() and then from
// a services.json file that an engine picks up. Fields are judged one at a time, so a bad value
// costs only that field, whereas text that is not valid JSON leaves the settings at their
// defaults. Problems are reported through the log and not by exceptions. The file tests write
// services.json before the engine is built, so that the services find it on their first use.
TEST(ServicesConfig, DefaultsAreWellFormed) {
  ServicesConfig c;
  EXPECT_TRUE(isWellFormedSdkKey(c.ads.sdkKey));
  for (const auto& id : {c.ads.interstitialAdUnitId, c.ads.rewardedAdUnitId, c.ads.bannerAdUnitId})
    EXPECT_TRUE(isWellFormedAdUnitId(id)) << id;
  // These two defaults are placeholders to be filled in, and are left out of the well-formed check
  // above.
  EXPECT_EQ(c.ads.rewardedInterstitialAdUnitId, "ENTER_REWARD_INTER_AD_UNIT_ID_HERE");
  EXPECT_EQ(c.ads.mrecAdUnitId, "ENTER_MREC_AD_UNIT_ID_HERE");
}

TEST(ServicesConfig, EachBadFieldIsLoggedAndKeepsItsDefaultWhileGoodOnesAreTaken) {
  Log log;
  // Six entries are bad: a rate above 1, a sequence with an unknown word, a key that is a number,
  // a time given as text, a section that is not an object and a negative size. The other four are
  // good.
  const auto json = nlohmann::json::parse(R"({
    "ads": {"fillRate": 1.5, "loadLatencySeconds": 0.25, "loadSequence": "fail,maybe", "sdkKey": 7,
            "interstitialAdUnitId": "00112233aabbccdd"},
    "analytics": {"dependencyStatus": "UnavailableMissing", "checkSeconds": "soon"},
    "update": "available",
    "web": {"maxBytes": -3, "timeoutSeconds": 2}
  })");
  const ServicesConfig c = ServicesConfig::fromJson(json, log);
  // A default object to compare with, so the test still holds when a default value changes.
  const ServicesConfig d;
  EXPECT_EQ(c.ads.fillRate, d.ads.fillRate);
  EXPECT_EQ(c.ads.loadLatencySeconds, 0.25);
  // One bad word discards the whole sequence; the valid "fail" before it is not kept.
  EXPECT_TRUE(c.ads.loadSequence.empty());
  EXPECT_EQ(c.ads.sdkKey, d.ads.sdkKey);
  EXPECT_EQ(c.ads.interstitialAdUnitId, "00112233aabbccdd");
  EXPECT_EQ(c.analytics.dependencyStatus, "UnavailableMissing");
  EXPECT_EQ(c.analytics.checkSeconds, d.analytics.checkSeconds);
  EXPECT_EQ(c.update.availability, d.update.availability);
  EXPECT_EQ(c.web.maxBytes, d.web.maxBytes);
  EXPECT_EQ(c.web.timeoutSeconds, 2);
  for (const char* field : {"ads.fillRate", "ads.loadSequence", "ads.sdkKey", "analytics.checkSeconds", "\"update\"",
                            "web.maxBytes"})
    EXPECT_TRUE(log.contains(field)) << field;
  // Exactly one line for each bad field, so good fields are not logged.
  EXPECT_EQ(log.lines().size(), 6u);
}

TEST(ServicesConfig, OutcomeSequences) {
  struct Case {
    const char* text;
    bool ok;
    std::vector<bool> outcomes;
  };
  // Spaces around a word are ignored and an empty text is a valid empty sequence, but an empty
  // item between two commas is an error.
  for (const Case& c : std::vector<Case>{{"fail,fail,ok", true, {false, false, true}},
                                         {" ok , fail ", true, {true, false}},
                                         {"", true, {}},
                                         {"ok,,fail", false, {}},
                                         {"yes", false, {}}}) {
    std::vector<bool> out;
    EXPECT_EQ(parseOutcomeSequence(c.text, out), c.ok) << c.text;
    // The output is compared only after success, so callers should not rely on its content when
    // parsing fails.
    if (c.ok) {
      EXPECT_EQ(out, c.outcomes) << c.text;
    }
  }
}

TEST(ServicesConfig, ADamagedFileGivesDefaultsAndALogLineAndTheServicesStillRun) {
  sb::test::TempFolder folder;
  std::ofstream(folder.path() / "services.json") << "{\"ads\": {\"fillRate\": 0.1";
  Engine engine(sbtest::engineIn(folder.path()));
  AdSdk& ads = engine.service<AdSdk>();
  EXPECT_TRUE(engine.log().contains("services.json: not valid JSON"));
  // The broken text does contain a fill rate of 0.1. Getting 1.0 shows that nothing is taken from
  // a file that does not parse as a whole.
  EXPECT_EQ(ads.settings().fillRate, 1.0);
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "services.json")) << "the author's file is left alone";
}

TEST(ServicesConfig, AGoodFileReachesTheServices) {
  sb::test::TempFolder folder;
  std::ofstream(folder.path() / "services.json") << R"({"ads": {"loadSequence": "fail,ok", "fillRate": 0.5}})";
  Engine engine(sbtest::engineIn(folder.path()));
  // "fail,ok" becomes false, true: an entry is true when the load should succeed.
  EXPECT_EQ(engine.service<AdSdk>().settings().loadSequence, (std::vector<bool>{false, true}));
  EXPECT_EQ(engine.service<AdSdk>().settings().fillRate, 0.5);
}

}  // namespace
}  // namespace sb
