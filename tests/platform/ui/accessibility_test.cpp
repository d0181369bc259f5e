// The text scale read back safely whatever the store holds.
#include "platform/ui/accessibility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/core/engine.h"
#include "platform/store/prefs.h"

namespace sb {
namespace {

// Stores one kind of value under the text scale key in each case, then reads it back through
// textScale. A number outside 1 to 2 lands on the nearer end (5 gives 2, 0.2 gives 1), while an
// absent key, a NaN and a text all give 1.
TEST(TextScaleSetting, AnyStoredValueReadsInsideTheRange) {
  struct Case {
    const char* what;
    std::function<void(Prefs&)> store;
    float expected;
  };
  const Case cases[] = {
      {"absent", [](Prefs&) {}, 1},
      {"150 %", [](Prefs& p) { p.setFloat(kTextScaleKey, 1.5f); }, 1.5f},
      {"too large", [](Prefs& p) { p.setFloat(kTextScaleKey, 5); }, 2},
      {"too small", [](Prefs& p) { p.setFloat(kTextScaleKey, 0.2f); }, 1},
      {"not a number", [](Prefs& p) { p.setFloat(kTextScaleKey, std::nanf("")); }, 1},
      {"a text", [](Prefs& p) { p.setString(kTextScaleKey, "big"); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new engine for each case, so none starts with the prefs object the case before wrote to.
    Engine engine;
    c.store(engine.prefs());
    EXPECT_FLOAT_EQ(textScale(engine), c.expected);
  }
}

}  // namespace
}  // namespace sb
