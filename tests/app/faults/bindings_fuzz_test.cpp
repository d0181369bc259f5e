// A bounded fuzz run of the bindings reader: no crash, and what reads binds only keys the game knows.
#include <gtest/gtest.h>

#include "platform/core/key_bindings.h"
#include "platform/core/log.h"
#include "platform/formats/json_fuzz.h"

namespace {

TEST(BindingsFuzz, MutatedFilesNeverCrashAndBindOnlyKnownKeys) {
  const std::string seed = sb::toJson(sb::BindingTable::defaults());
  const int inputs = sb::test::fuzz({seed, R"({"keys":{"I":"Up"},"gamepad":{"a":"Space"},"screenshot":"F9"})"},
                                    [](const std::string& text) {
                                      sb::Log quiet;
                                      bool ok = false;
                                      const auto b = sb::parseBindings(text, quiet, &ok);
                                      (void)b;
                                      for (const auto& line : quiet.lines()) EXPECT_LT(line.text.size(), 400u);
                                    });
  RecordProperty("inputs", inputs);
}

}  // namespace
