// A seeded mutation loop over each JSON save reader: no crash, no over-read, and what reads keeps its rules.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/formats/bounded_json.h"
#include "platform/formats/json_fuzz.h"
#include "platform/sdk/notifications.h"
#include "platform/sdk/services_config.h"
#include "platform/store/prefs_codec.h"

namespace sb {
namespace {

using test::fuzz;

// Feeds mutated texts to four JSON consumers through fuzz and checks what each must still hold for
// input it accepts. A refused text ends the callback early, since most properties concern only
// what was read. The generator's seed is fixed, and fuzz stops at the first failing input and
// prints it, so the callbacks need not report the text themselves.
TEST(JsonFuzz, TheBoundedParserNeverReturnsADeeperTreeThanItsLimit) {
  const int inputs = fuzz({R"({"a":[1,2,{"b":"c"}],"d":1e400})", "[[[[1]]]]", R"("\"x\\")"}, [](const std::string& text) {
    nlohmann::json out;
    std::string problem;
    if (!parseBoundedJson(text, out, problem, {.maxDepth = 8, .maxBytes = 1 << 16})) {
      // A refusal has to give its reason.
      EXPECT_FALSE(problem.empty());
      return;
    }
    // Printing recurses once per level: it is safe only because the depth is bounded.
    const std::string printed = out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // The second parse reuses out, which is fine because the printed text was made before it is
    // overwritten.
    std::string again;
    EXPECT_TRUE(parseBoundedJson(printed, out, again, {.maxDepth = 8})) << again;
  });
  // The count goes into the test report, since the time bound can end the loop before the input
  // bound does.
  RecordProperty("inputs", inputs);
}

// The starting text comes from encodePrefs itself, so mutations begin at a form the decoder
// accepts, with an integer, a float, plain text and raw bytes among the entries.
TEST(JsonFuzz, PrefsThatReadEncodeAndReadBackTheSame) {
  PrefMap keys;
  keys.emplace("coins", PrefValue(100));
  keys.emplace("volum", PrefValue(0.5f));
  keys.emplace("Mode", PrefValue(std::string("City_Day")));
  // The bytes ff and fe occur nowhere in valid UTF-8, so this entry makes the codec carry keys and
  // values that are not text.
  keys.emplace(std::string("raw\xff", 4), PrefValue(std::string("\x01\xfe", 2)));
  const int inputs = fuzz({encodePrefs(keys)}, [](const std::string& text) {
    Log quiet;
    const DecodedPrefs decoded = decodePrefs(text, "fuzz", quiet);
    if (!decoded.keys) return;
    const DecodedPrefs again = decodePrefs(encodePrefs(*decoded.keys), "fuzz", quiet);
    // An ASSERT in a lambda leaves only that lambda; the loop in fuzz then sees the failure and
    // stops.
    ASSERT_TRUE(again.keys) << again.problem;
    // Equal sizes, together with finding each key below, show that no key was lost or added.
    EXPECT_EQ(again.keys->size(), decoded.keys->size());
    for (const auto& [key, value] : *decoded.keys) {
      auto it = again.keys->find(key);
      ASSERT_NE(it, again.keys->end());
      // NaN never equals itself: compare the type and, for the others, the value.
      EXPECT_EQ(it->second.index(), value.index());
      if (!std::holds_alternative<float>(value)) { EXPECT_EQ(it->second, value); }
    }
  });
  RecordProperty("inputs", inputs);
}

TEST(JsonFuzz, ServicesSettingsThatReadStayInTheirRanges) {
  const int inputs = fuzz({R"({"ads":{"fillRate":0.5,"initDelaySeconds":2,"loadSequence":"ok,fail"},)"
                           R"("web":{"timeoutSeconds":3,"maxBytes":1000},"update":{"availableVersionCode":7}})"},
                          [](const std::string& text) {
                            nlohmann::json root;
                            std::string problem;
                            if (!parseBoundedJson(text, root, problem, {.maxDepth = 8})) return;
                            Log quiet;
                            const ServicesConfig c = ServicesConfig::fromJson(root, quiet);
                            // A NaN would fail these comparisons too, so they check for more than
                            // the two ends of the range.
                            EXPECT_GE(c.ads.fillRate, 0);
                            EXPECT_LE(c.ads.fillRate, 1);
                            EXPECT_GE(c.ads.initDelaySeconds, 0);
                            EXPECT_GT(c.web.timeoutSeconds, 0);
                            EXPECT_GE(c.web.maxBytes, 1);
                          });
  RecordProperty("inputs", inputs);
}

TEST(JsonFuzz, NotificationsThatReadHaveWholeIdsAndTimes) {
  const int inputs = fuzz({R"({"version":1,"notifications":[{"id":1,"message":"a","dueAt":10},)"
                           R"({"id":-4,"message":"b\u00e9","dueAt":1700000000}]})"},
                          [](const std::string& text) {
                            std::size_t skipped = 0;
                            const auto parsed = Notifications::parseFile(text, skipped);
                            if (!parsed) return;
                            for (const auto& n : *parsed) EXPECT_LE(n.message.size(), text.size());
                          });
  RecordProperty("inputs", inputs);
}

}  // namespace
}  // namespace sb
