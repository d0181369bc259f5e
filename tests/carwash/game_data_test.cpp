// The car wash's stored stars and tutorial flag: the number code, the one-time load and damaged text.
#include <gtest/gtest.h>

#include <climits>

#include "carwash/_2d_game_data.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"

namespace {

// Checks how the star total and the tutorial flag travel between static game data and the
// preference store, with the total written as coded text. The data is static and would leak from
// one test into the next, so it is reset before and after each one. The store and the log belong
// to the fixture and survive a reset inside a test, which lets a test save, reset and load as a
// restarted game would.
class GameDataTest : public ::testing::Test {
 protected:
  void SetUp() override { _2DGameData::ResetForTests(); }
  void TearDown() override { _2DGameData::ResetForTests(); }
  // Declared before `prefs`, which takes it in its initialiser; members are built in the order of
  // declaration.
  sb::Log log;
  sb::Prefs prefs{{}, log};
};

TEST_F(GameDataTest, EveryTotalFromZeroToTheLargestThatFitsComesBackAndShowsNoBareDigit) {
  for (int total : {0, 1, 9, 10, 99, 100, 12345, 1 << 20, 999999999, star_code::kLargestTotal - 1,
                    star_code::kLargestTotal}) {
    const std::string text = star_code::encode(total);
    EXPECT_EQ(star_code::decode(text), total) << text;
    EXPECT_EQ(text.find_first_of("0123456789"), std::string::npos) << total << " -> " << text;
  }
  // ASSERT stops at the first wrong total instead of reporting up to 20000 failures.
  for (int total = 0; total < 20000; ++total) ASSERT_EQ(star_code::decode(star_code::encode(total)), total);
}

TEST_F(GameDataTest, AFreshStoreStartsAtZeroWithTheWholeCatalogue) {
  _2DGameData::Init(prefs, log);
  EXPECT_EQ(_2DGameData::TotalStars, 0);
  EXPECT_EQ(_2DGameData::TutorialShown, 0);
  ASSERT_EQ(_2DGameData::VehicleDataList.size(), 22u);
  EXPECT_EQ(_2DGameData::VehicleDataList[0].name, "BEATLE");
  EXPECT_EQ(_2DGameData::VehicleDataList[19].name, "MILK TRUCK ??");
  EXPECT_EQ(_2DGameData::VehicleDataList[21].name, "UFO");
  EXPECT_FALSE(log.contains("does not decode"));
}

TEST_F(GameDataTest, StoredStarsAndTutorialLoadOnceAndASecondInitChangesNothing) {
  _2DGameData::TotalStars = 4711;
  _2DGameData::SetStarsToPP(prefs, log);
  _2DGameData::TutorialOver(prefs);
  _2DGameData::ResetForTests();

  _2DGameData::Init(prefs, log);
  EXPECT_EQ(_2DGameData::TotalStars, 4711);
  EXPECT_EQ(_2DGameData::TutorialShown, 1);

  // The store is changed behind the loaded data. The second Init must ignore the 5 and the 0, and
  // must not append the catalogue again, which would give 44 entries.
  prefs.setString("Data1", star_code::encode(5));
  prefs.setInt("TUTORIAL", 0);
  _2DGameData::Init(prefs, log);
  EXPECT_EQ(_2DGameData::TotalStars, 4711);
  EXPECT_EQ(_2DGameData::TutorialShown, 1);
  EXPECT_EQ(_2DGameData::VehicleDataList.size(), 22u);
}

TEST_F(GameDataTest, DamagedData1ReadsAsAbsentWithALogLine) {
  // Widened before the addition, since INT_MAX + 1 would overflow an int.
  const std::string tooBig = std::to_string(static_cast<long long>(INT_MAX) + 1);
  for (const std::string& text : {std::string("garbage"), std::string(""), std::string("pp?"),
                                  std::string("-5"), std::string("12"), tooBig, std::string("Qx Qx")}) {
    // A total of 77 shows whether the failed read really sets 0 rather than leaving the old value.
    // Clearing the log keeps the previous text's line from satisfying the check.
    _2DGameData::TotalStars = 77;
    log.clear();
    prefs.setString("Data1", text);
    _2DGameData::GetStarsFromPP(prefs, log);
    EXPECT_EQ(_2DGameData::TotalStars, 0) << text;
    EXPECT_TRUE(log.contains("does not decode")) << text;
  }
  prefs.setInt("Data1", 3);  // another type reads as the default
  _2DGameData::GetStarsFromPP(prefs, log);
  EXPECT_EQ(_2DGameData::TotalStars, 0);
}

TEST_F(GameDataTest, TheCountLinesWriteTheirFixedTexts) {
  _2DGameData::IncrementScrollCarCount(log);
  _2DGameData::IncrementCarCompletedCount(log);
  _2DGameData::IncrementHomeButtonClickedCount(log);
  EXPECT_TRUE(log.has("IncrementScrollCarCount"));
  EXPECT_TRUE(log.has("IncrementCarCompletedCount"));
  EXPECT_TRUE(log.has("IncrementHomeButtonClickedCount"));
}

}  // namespace
