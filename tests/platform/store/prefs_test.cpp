// The key/value store's values, type rules, hostile keys and flush behaviour.
#include "platform/store/prefs.h"

#include <gmock/gmock.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/store/atomic_file.h"
#include "store_fixture.h"

namespace sb::test {
namespace {

using ::testing::ElementsAre;
using ::testing::Optional;

// Checks the store through its public calls and through the file it leaves. Values are set on one
// Prefs and flushed, and a second one on the same folder, usually from reopen(), shows what really
// reached the disk. Changes stay in memory until flush(), so a test must flush before it reopens.
// Inner scopes end the first store before the next one loads.
class PrefsStore : public StoreFolder {
 protected:
  /// A second store on the same folder: what the next run of the game would see.
  Prefs reopen() { return Prefs(dir_, log_); }
};

TEST_F(PrefsStore, AllThreeTypesSurviveAFlushExactly) {
  // Values that a careless trip through text would change: 0.1f and 1/3 have no short exact
  // decimal, denorm_min is the smallest positive float, and JSON has no number for infinity.
  // 16777217 is 2^24 + 1, which a float rounds to 16777216.
  const float floats[] = {0.1f,
                          -0.0f,
                          1.f / 3.f,
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::min(),
                          std::numeric_limits<float>::max(),
                          -std::numeric_limits<float>::max(),
                          16777217.f,
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()};
  const int ints[] = {0, -1, 5, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
  {
    Prefs prefs(dir_, log_);
    for (std::size_t i = 0; i < std::size(floats); ++i) prefs.setFloat("f" + std::to_string(i), floats[i]);
    for (std::size_t i = 0; i < std::size(ints); ++i) prefs.setInt("i" + std::to_string(i), ints[i]);
    // Kept out of the array because only being a NaN is required of it, not the same bits.
    prefs.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
    prefs.setString("text", "line\nbreak \"quoted\" \\ tab\t \xC3\xA9\xE2\x82\xAC\xF0\x9F\x9A\x8C");
    prefs.setString("empty", "");
    prefs.setString("big", std::string(100000, 'z'));
    ASSERT_TRUE(prefs.flush());
  }
  Prefs prefs = reopen();
  // Bits are compared because == calls -0 and 0 equal, which would hide a lost sign.
  for (std::size_t i = 0; i < std::size(floats); ++i)
    EXPECT_EQ(std::bit_cast<std::uint32_t>(prefs.getFloat("f" + std::to_string(i))),
              std::bit_cast<std::uint32_t>(floats[i]))
        << floats[i];
  for (std::size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(prefs.getInt("i" + std::to_string(i)), ints[i]);
  // The default of 1 makes a missing key fail here; with a NaN default it would pass.
  EXPECT_TRUE(std::isnan(prefs.getFloat("nan", 1.f)));
  EXPECT_EQ(prefs.getString("text"), "line\nbreak \"quoted\" \\ tab\t \xC3\xA9\xE2\x82\xAC\xF0\x9F\x9A\x8C");
  // getString gives "" for an absent key as well, so only the type proves that the empty string
  // was stored.
  EXPECT_THAT(prefs.typeOf("empty"), Optional(PrefType::String));
  EXPECT_EQ(prefs.getString("big"), std::string(100000, 'z'));
  EXPECT_FALSE(prefs.dirty());
  EXPECT_TRUE(log_.lines().empty());
}

TEST_F(PrefsStore, ReadsGiveTheDefaultUnlessTheTypeMatches) {
  Prefs prefs(dir_, log_);
  prefs.setInt("int", 7);
  prefs.setFloat("float", 2.5f);
  prefs.setString("string", "hi");
  struct Case {
    const char* key;
    int asInt;
    float asFloat;
    std::string asString;
  };
  // Defaults are -1, -1.5 and "def" throughout.
  const Case cases[] = {
      {"int", 7, -1.5f, "def"},
      {"float", -1, 2.5f, "def"},
      {"string", -1, -1.5f, "hi"},
      {"absent", -1, -1.5f, "def"},
      {"INT", -1, -1.5f, "def"},
      {"int ", -1, -1.5f, "def"},
  };
  // Each key is read as all three types. There is no conversion, not even from int to float, and
  // names match exactly: "INT" and "int " are other keys than "int".
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(prefs.getInt(c.key, -1), c.asInt);
    EXPECT_EQ(prefs.getFloat(c.key, -1.5f), c.asFloat);
    EXPECT_EQ(prefs.getString(c.key, "def"), c.asString);
  }
  EXPECT_EQ(prefs.getInt("absent"), 0);
  EXPECT_EQ(prefs.getFloat("absent"), 0.f);
  EXPECT_EQ(prefs.getString("absent"), "");
}

TEST_F(PrefsStore, AWriteOfAnotherTypeReplacesTheValue) {
  Prefs prefs(dir_, log_);
  prefs.setInt("coins", 5);
  prefs.setString("coins", "five");
  EXPECT_THAT(prefs.typeOf("coins"), Optional(PrefType::String));
  // The int is gone and not shadowed: asking for it gives the default, although a value is stored
  // under the key.
  EXPECT_EQ(prefs.getInt("coins", -1), -1);
  prefs.setFloat("coins", 5.f);
  ASSERT_TRUE(prefs.flush());
  Prefs again = reopen();
  EXPECT_THAT(again.typeOf("coins"), Optional(PrefType::Float));
  EXPECT_EQ(again.getFloat("coins"), 5.f);
  EXPECT_EQ(again.getString("coins", "none"), "none");
  // One entry, so the three writes of different types shared a single slot in the file too.
  EXPECT_EQ(again.size(), 1u);
}

TEST_F(PrefsStore, HostileKeysAndTextComeBackByteForByte) {
  // The fourth key would close the "keys" object and plant a second version if quotes were not
  // escaped. The NUL key is given its length, 3 + 1 + 6 = 10, since a C string would end at "nul".
  const std::string hostile[] = {
      "",
      "\"",
      "\\",
      "\"},\"version\":2,\"x\":{",
      std::string("nul\0inside", 10),
      std::string(1, '\0'),
      "\x01\x02\x1F\x7F\n\r\t",
      "\xFF\xFE",
      "\xC3",                  // cut-off sequence
      "\xC0\xAF",              // overlong slash
      "\xED\xA0\x80",          // surrogate
      "\xF4\x90\x80\x80",      // past U+10FFFF
      "\xEF\xBF\xBD",          // a real U+FFFD, where stray bytes would be shown
      "\xEF\xBF\xBD\xEF\xBF\xBD",
      "caf\xC3\xA9",
      "caf\xE9",
  };
  {
    Prefs prefs(dir_, log_);
    int n = 0;
    // Each text is used both as a key and as a value, because the two are stored in different
    // places of the JSON.
    for (const auto& key : hostile) {
      prefs.setInt(key, n);
      prefs.setString("value " + std::to_string(n), key);
      ++n;
    }
    ASSERT_TRUE(prefs.flush());
  }
  auto text = readWholeFile(dir_ / "prefs.json");
  ASSERT_TRUE(text);
  // With exceptions turned off, a failed parse gives a discarded value. The parser refuses
  // malformed UTF-8, so this also shows that stray bytes are not written raw.
  EXPECT_FALSE(nlohmann::json::parse(*text, nullptr, false).is_discarded()) << *text;

  Prefs prefs = reopen();
  // 16 texts make 32 entries. If stray bytes were merely replaced by U+FFFD, "\xC3" and the real
  // U+FFFD would become one key and the count would drop.
  EXPECT_EQ(prefs.size(), 2 * std::size(hostile));
  int n = 0;
  for (const auto& key : hostile) {
    SCOPED_TRACE(n);
    EXPECT_EQ(prefs.getInt(key, -1), n);
    EXPECT_EQ(prefs.getString("value " + std::to_string(n)), key);
    ++n;
  }
  EXPECT_TRUE(log_.lines().empty()) << log_.lines()[0].text;
}

TEST_F(PrefsStore, FlushWritesOnlyWhenSomethingChanged) {
  Prefs prefs(dir_, log_);
  EXPECT_FALSE(prefs.dirty());
  // Flushing a clean store counts as success even though no file is made.
  EXPECT_TRUE(prefs.flush());
  EXPECT_FALSE(std::filesystem::exists(prefs.file())) << "nothing to write yet";

  prefs.setInt("a", 1);
  prefs.setFloat("b", 0.f);
  EXPECT_TRUE(prefs.dirty());
  ASSERT_TRUE(prefs.flush());
  EXPECT_FALSE(prefs.dirty());

  // Writes that change nothing do not dirty the store; -0 over 0 is a change.
  prefs.setInt("a", 1);
  prefs.deleteKey("absent");
  EXPECT_FALSE(prefs.dirty());
  prefs.setFloat("b", -0.f);
  EXPECT_TRUE(prefs.dirty());
  ASSERT_TRUE(prefs.flush());

  // Removing the file behind the store's back makes a needless rewrite visible, because the file
  // would reappear.
  std::filesystem::remove(prefs.file());
  EXPECT_TRUE(prefs.flush());
  EXPECT_FALSE(std::filesystem::exists(prefs.file())) << "a clean store does not rewrite";
}

TEST_F(PrefsStore, DeleteKeyAndDeleteAllReachTheFile) {
  {
    Prefs prefs(dir_, log_);
    prefs.setInt("keep", 1);
    prefs.setInt("drop", 2);
    ASSERT_TRUE(prefs.flush());
    prefs.deleteKey("drop");
    EXPECT_FALSE(prefs.hasKey("drop"));
    EXPECT_EQ(prefs.typeOf("drop"), std::nullopt);
    ASSERT_TRUE(prefs.flush());
  }
  {
    Prefs prefs = reopen();
    EXPECT_TRUE(prefs.hasKey("keep"));
    EXPECT_FALSE(prefs.hasKey("drop"));
    prefs.deleteAll();
    EXPECT_EQ(prefs.size(), 0u);
    // An emptied store must still be written; if flush skipped it, "keep" would come back on the
    // next load.
    ASSERT_TRUE(prefs.flush());
  }
  EXPECT_EQ(reopen().size(), 0u);
}

TEST_F(PrefsStore, FileAndForEachAreInKeyOrderWhateverTheWriteOrder) {
  const std::vector<std::string> keys = {"b", "a", "B", "coins", "a.b", "~", "", "\xFF"};
  std::vector<std::string> files;
  for (bool reversed : {false, true}) {
    // Without this, the second store would load the first round's keys and the write order would
    // no longer matter. The flush makes the folder again.
    std::filesystem::remove_all(dir_);
    Prefs prefs(dir_, log_);
    std::vector<std::string> order = keys;
    if (reversed) std::reverse(order.begin(), order.end());
    for (const auto& key : order) prefs.setString(key, key + "!");
    ASSERT_TRUE(prefs.flush());
    files.push_back(*readWholeFile(prefs.file()));

    std::vector<std::string> visited;
    prefs.forEach([&](const std::string& key, const PrefValue& value) {
      visited.push_back(key);
      // std::get throws if the value is not a string, so a changed type fails the test as well.
      EXPECT_EQ(std::get<std::string>(value), key + "!");
    });
    std::vector<std::string> sorted = keys;
    // std::string compares characters as unsigned bytes, so the order is "", "B", "a", "a.b", "b",
    // "coins", "~" and last "\xFF".
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(visited, sorted);
  }
  // The same content gives the same bytes, however it was built up.
  EXPECT_EQ(files[0], files[1]);
}

TEST_F(PrefsStore, FileHasTheVersionedShape) {
  Prefs prefs(dir_, log_);
  prefs.setInt("coins", 5);
  prefs.setFloat("volume", 0.5f);
  prefs.setString("name", "Bus");
  ASSERT_TRUE(prefs.flush());
  auto root = nlohmann::json::parse(*readWholeFile(prefs.file()));
  EXPECT_EQ(root["version"], 1);
  // Whole objects are compared, so an extra member beside type and value would fail the test too.
  EXPECT_EQ(root["keys"]["coins"], (nlohmann::json{{"type", "int"}, {"value", 5}}));
  // 0.5 is exact both as float and as double, so it equals the literal; 0.1f widened to double
  // would not equal 0.1.
  EXPECT_EQ(root["keys"]["volume"], (nlohmann::json{{"type", "float"}, {"value", 0.5}}));
  EXPECT_EQ(root["keys"]["name"], (nlohmann::json{{"type", "string"}, {"value", "Bus"}}));
}

}  // namespace
}  // namespace sb::test
