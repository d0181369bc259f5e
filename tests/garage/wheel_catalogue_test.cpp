// Reading the wheel catalogue file, good and damaged.
#include <gtest/gtest.h>

#include <fstream>

#include "garage/wheel_catalogue.h"
#include "garage/wheel_catalogue_store.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/vehicle/vehicle_operations.h"
#include "support/temp_folder.h"

namespace {

// Reads wheel catalogues from files and checks both the shipped one and damaged ones. A load that
// fails gives an empty result and a log message that points at the faulty part, so each damaged
// case is judged by both. The last test goes through the store, which keeps the first catalogue it
// reads.
TEST(WheelCatalogueTest, ShippedCatalogueOffersFiveSetsBesideTheOwnWheels) {
  sb::Engine engine;
  auto c = WheelCatalogue::FromFile(std::filesystem::path(SB_ASSETS_DIR) / "garage" / "wheels.json", engine.log());
  ASSERT_TRUE(c);
  ASSERT_GE(c->wheels.size(), 6u);
  // Entry 0 stands for the bus's own wheels and may lack a model, so the check starts at 1.
  for (std::size_t i = 1; i < c->wheels.size(); ++i) {
    ASSERT_TRUE(c->wheels[i].wheel);
    ASSERT_TRUE(c->wheels[i].icon);
    sb::Object& w = engine.instantiate(c->wheels[i].wheel);
    EXPECT_GT(sb::LargestHalfExtent(w), 0.4f);
  }
}

TEST(WheelCatalogueTest, DamagedFilesGiveNoCatalogueAndSaySo) {
  struct Case {
    const char* text;
    const char* logged;
  };
  // The rows go from a wrong overall shape to faults inside an entry. In the fourth, entry 0 may
  // omit its look but entry 1 may not, hence "wheels[1]" in the message.
  const Case cases[] = {
      {"[1, 2]", "not a wheel catalogue"},
      {"{\"wheels\": 3}", "not a wheel catalogue"},
      {"{\"wheels\": [", "not valid JSON"},
      {"{\"wheels\": [{\"PrefKey\": \"W0\", \"price\": 0}, {\"PrefKey\": \"W1\", \"price\": 5}]}",
       "wheels[1]: look"},
      {"{\"wheels\": [{\"PrefKey\": \"W0\", \"price\": -4}]}", "wheels[0]: price"},
      {"{\"wheels\": [{\"PrefKey\": \"W0\", \"price\": 0, \"look\": {\"radius\": 0.5, \"width\": 0.3, "
       "\"tyre\": \"black\", \"rim\": \"#FFFFFF\"}}]}",
       "tyre"},
  };
  sb::test::TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A new engine for each case keeps messages of earlier cases out of the log being searched.
    sb::Engine engine;
    const auto file = folder.path() / "wheels.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // file is read.
    std::ofstream(file) << c.text;
    EXPECT_FALSE(WheelCatalogue::FromFile(file, engine.log()));
    EXPECT_TRUE(engine.log().contains(c.logged));
  }
}

TEST(WheelCatalogueTest, ReadOnceOnFirstUseAndKept) {
  sb::test::TempFolder folder;
  const auto file = folder.path() / "wheels.json";
  std::ofstream(file) << R"({"wheels": [{"PrefKey": "W0", "price": 0}]})";
  sb::Engine engine;
  engine.service<WheelCatalogueStore>().file = file;
  auto first = WheelCatalogue::Get(engine);
  ASSERT_TRUE(first);
  // With the file gone, a second read would fail. Getting the same pointer again shows that the
  // stored catalogue was used.
  std::filesystem::remove(file);
  EXPECT_EQ(WheelCatalogue::Get(engine), first);
  // The catalogue has one entry, so index 1 is just past its end and gives null.
  EXPECT_EQ(first->at(1), nullptr);
}

}  // namespace
