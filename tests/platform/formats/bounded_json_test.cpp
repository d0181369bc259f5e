// The bounded JSON reader: nesting and size limits, and numbers out of range kept to their own value.
#include "platform/formats/bounded_json.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace sb {
namespace {

// Puts a table of texts through parseBoundedJson at four levels and 1024 bytes, then one text at
// the default limits to look at its values. A text that breaks a limit or the grammar is refused
// whole, with an exact problem text. A number too large for a double leaves the read successful
// and is marked only at its own place in the tree.
TEST(BoundedJson, LimitsSpoilTheWholeTextButAnOverflowingNumberOnlyItsValue) {
  const struct {
    const char* name;
    std::string text;
    const char* problem;  // nullptr: reads
  } cases[] = {
      {"four levels at a limit of four", "[[[{\"a\":1}]]]", nullptr},
      {"five levels at a limit of four", "[[[[[1]]]]]", "nested deeper than 4 levels"},
      {"brackets inside text do not nest", R"(["[[[[[[[[", "{{{{{{{{"])", nullptr},
      {"an escaped quote does not end the text", R"(["\"[[[[[[[[[\\"])", nullptr},
      {"five hundred levels", std::string(500, '[') + std::string(500, ']'), "nested deeper than 4 levels"},
      {"larger than the size limit", "[" + std::string(2000, ' ') + "]", "larger than 1024 bytes"},
      {"torn", "{\"a\":", "not valid JSON"},
      {"overflowing numbers", R"({"a":1e400,"b":[-1E+309],"c":1e-400,"d":"1e400","e":18446744073709551616})", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    nlohmann::json out;
    std::string problem;
    // The five hundred levels take 1000 bytes, under the size limit, so only depth can refuse
    // them; the padded array has 2002 bytes but one level.
    const bool read = parseBoundedJson(c.text, out, problem, {.maxDepth = 4, .maxBytes = 1024});
    EXPECT_EQ(read, c.problem == nullptr) << problem;
    if (c.problem) { EXPECT_EQ(problem, c.problem); }
  }
  nlohmann::json out;
  std::string problem;
  // Asserted, because the lines below index into the tree that this call fills.
  ASSERT_TRUE(parseBoundedJson(R"({"a":1e400,"b":[-1E+309],"c":1e-400,"d":"1e400"})", out, problem));
  EXPECT_TRUE(isOutOfRangeNumber(out["a"]));
  EXPECT_TRUE(isOutOfRangeNumber(out["b"][0]));
  EXPECT_EQ(out["c"], 0.0) << "an underflow is a plain zero";
  EXPECT_EQ(out["d"], "1e400") << "text is never touched";
  EXPECT_FALSE(isOutOfRangeNumber(out["d"]));
}

}  // namespace
}  // namespace sb
