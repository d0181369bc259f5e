// The level progress store and its buttons, on the real level-selection scene and real progress files.
#include "state/level_manger.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/formats/level_file.h"
#include "platform/formats/nrbf.h"
#include "platform/store/atomic_file.h"
#include "platform/ui/button.h"
#include "platform/ui/scroll_rect.h"
#include "screens/screen_game.h"
#include "state/levels.h"

namespace {

namespace fs = std::filesystem;
using screens_test::GameRun;

/// Levels per mode in the level-selection scene.
constexpr int kLevels = 9;
/// "SelectedMode" of each file the scene uses.
constexpr int kDay = 0, kNight = 1, kHill = 2;

/// What one level button shows.
struct ButtonLook {
  // look returns these defaults for a button that does not exist, so an absent button reads as
  // locked, not pressable and without stars or marker.
  bool locked = true;
  bool pressable = false;
  int stars = 0;
  bool marker = false;
};

// The first unlocked levels are open and all of them but the last have three stars:
// partialRecord(3) opens levels 1 to 3 and stars 1 and 2. unlocked must not exceed total, because
// the indexing is unchecked; zero or less leaves everything closed.
sb::LevelRecord partialRecord(int unlocked, int total = kLevels) {
  sb::LevelRecord r;
  r.stars = std::vector<std::int32_t>(static_cast<std::size_t>(total), 0);
  r.levels = std::vector<bool>(static_cast<std::size_t>(total), false);
  for (int i = 0; i < unlocked; ++i) (*r.levels)[static_cast<std::size_t>(i)] = true;
  for (int i = 0; i + 1 < unlocked; ++i) (*r.stars)[static_cast<std::size_t>(i)] = 3;
  return r;
}

sb::LevelRecord fullRecord(int total = kLevels) {
  sb::LevelRecord r;
  r.stars = std::vector<std::int32_t>(static_cast<std::size_t>(total), 3);
  r.levels = std::vector<bool>(static_cast<std::size_t>(total), true);
  return r;
}

// Gives each test its own data folder, in which it can plant progress files before opening the
// list and read them back afterwards. store() follows LevelManger::ins without a check, so it
// needs an open run. run is declared after folder and is therefore destroyed first, while its
// files still exist.
class LevelListTest : public ::testing::Test {
 protected:
  fs::path file(const char* name) const { return folder.path() / name; }
  // Saves without a backup, so the only .bak and .tmp files present beforehand are those a test
  // writes by name.
  void writeRecord(const char* name, const sb::LevelRecord& r) {
    sb::Log log;
    ASSERT_TRUE(sb::saveLevelRecord(file(name), r, log, {.fsync = false, .keepBackup = false}));
  }
  // Gives no value both when the file cannot be read and when its bytes hold no usable record.
  std::optional<sb::LevelRecord> readRecord(const char* name) const {
    auto bytes = sb::readWholeFile(file(name));
    if (!bytes) return std::nullopt;
    return sb::readLevelRecord(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size())).record;
  }
  std::optional<std::string> bytesOf(const char* name) const { return sb::readWholeFile(file(name)); }

  // Starts a new game on the same folder: files carry over, memory does not. The mode is stored
  // before the scene opens because the list chooses its progress file by it. A reference from an
  // earlier call is dead after the next one, since emplace destroys the old run.
  GameRun& openList(int mode) {
    run.emplace(folder.path());
    run->prefs().setInt("SelectedMode", mode);
    run->open("LevelSelection");
    return *run;
  }
  // Lock, stars and marker are judged by whether the button has a child object of that name; only
  // pressable is asked of the button itself.
  ButtonLook look(int n) const {
    const std::string base = "LevelCanvas/LevelList/Content/" + std::to_string(n);
    ButtonLook l;
    sb::Object* o = run->engine.find(base);
    if (!o) return l;
    l.locked = run->engine.find(base + "/Lock") != nullptr;
    l.pressable = o->getComponent<sb::Button>()->isPressable();
    for (int s = 1; s <= 3; ++s) l.stars += run->engine.find(base + "/Star" + std::to_string(s)) ? 1 : 0;
    l.marker = run->engine.find(base + "/Current") != nullptr;
    return l;
  }
  LevelManger& store() const { return *LevelManger::ins; }

  sb::test::TempFolder folder;
  std::optional<GameRun> run;
};

TEST_F(LevelListTest, FreshInstallUnlocksEveryLevelWithThreeStarsAndMarksTheLast) {
  openList(kHill);
  for (int n = 1; n <= kLevels; ++n) {
    SCOPED_TRACE(n);
    const ButtonLook l = look(n);
    EXPECT_FALSE(l.locked);
    EXPECT_TRUE(l.pressable);
    // The saved record holds three stars for the last level as well, but its button, the one with
    // the marker, shows none.
    EXPECT_EQ(l.stars, n == kLevels ? 0 : 3);
    EXPECT_EQ(l.marker, n == kLevels);
  }
  EXPECT_EQ(readRecord("hillMode.dat"), fullRecord());
  EXPECT_FALSE(fs::exists(file("dayMode.dat")));
  EXPECT_EQ(run->prefs().getString("SelectedSceneName"), "Hill Road");
}

TEST_F(LevelListTest, ListStyleScrollEndsAtTheLastUnlockedButton) {
  struct Case {
    int unlocked;
  };
  for (Case c : {Case{kLevels}, Case{4}, Case{1}}) {
    SCOPED_TRACE(c.unlocked);
    writeRecord("dayMode.dat", partialRecord(c.unlocked));
    openList(kDay);
    // The position is the number of levels before the last open one, divided by all nine: 9 open
    // gives 8/9, 4 gives 3/9 and 1 gives 0.
    EXPECT_NEAR(store().scrollRect->horizontalNormalizedPosition(),
                static_cast<float>(c.unlocked - 1) / kLevels, 1e-4f);
    EXPECT_TRUE(look(c.unlocked).marker);
    // With all nine open this asks for button 10, which does not exist and so reads as locked by
    // default.
    EXPECT_TRUE(look(c.unlocked + 1).locked);
    // Ends the game before the next round replaces the file it was using.
    run.reset();
  }
}

TEST_F(LevelListTest, CompletionsChangeNothingOnceEveryLevelIsOpen) {
  openList(kNight);
  const auto before = bytesOf("nightMode.dat");
  // 4 is a valid value here, so the file stays the same because everything is open already, not
  // because the number is refused.
  run->prefs().setInt("Complete", 4);
  store().LevelCompleteWithoutSceneChange(1);
  store().LevelCompleted(1);
  store().Completed(1);
  EXPECT_EQ(bytesOf("nightMode.dat"), before);
  EXPECT_EQ(store().Stars, std::vector<int>(kLevels, 3));
}

TEST_F(LevelListTest, NextUnlocksTheFollowingLevelAndStarsTheCompletedOne) {
  writeRecord("dayMode.dat", partialRecord(3));
  openList(kDay);
  // Next after level 3: "Complete" already counts one on.
  run->prefs().setInt("Complete", 4);
  store().LevelCompleteWithoutSceneChange(3);
  // Level 4 opens and level 3, until now the open one without stars, gets its three, which is just
  // what partialRecord(4) holds.
  auto expected = partialRecord(4);
  EXPECT_EQ(readRecord("dayMode.dat"), expected);
  EXPECT_EQ(store().currentLevel, 4);
}

TEST_F(LevelListTest, CompletionOutsideTheLevelsIsLoggedAndChangesNoLevel) {
  writeRecord("dayMode.dat", partialRecord(3));
  openList(kDay);
  // The key runs one ahead of the completed level, so 1 would mean level 0 and kLevels + 2, or 11,
  // would mean level 10 of 9.
  for (int complete : {0, 1, kLevels + 2, -5}) {
    SCOPED_TRACE(complete);
    run->prefs().setInt("Complete", complete);
    store().LevelCompleteWithoutSceneChange(3);
    EXPECT_EQ(store().Levels, *partialRecord(3).levels);
  }
  EXPECT_TRUE(run->engine.log().contains("LevelManger: no level"));
}

TEST_F(LevelListTest, ResetRecreatesTheRecordWithEveryLevelOpen) {
  openList(kHill);
  // Reset works in two stages: it saves at once a record with only level 1 open and the first-time
  // flag set, and the scene reload then turns that into the full record, as on a first visit.
  store().Reset();
  auto reset = readRecord("hillMode.dat");
  ASSERT_TRUE(reset);
  EXPECT_TRUE(reset->isGameStartedFirstTime);
  EXPECT_EQ(reset->levels, *partialRecord(1).levels);

  run->play.runFrames(2);  // the reload, then the list's first frame
  EXPECT_EQ(run->scene(), "LevelSelection");
  EXPECT_EQ(readRecord("hillMode.dat"), fullRecord());
  EXPECT_TRUE(look(kLevels).marker);
  EXPECT_EQ(look(1).stars, 3);
}

TEST_F(LevelListTest, UnlockAllChangesOnlyTheOpenModesFile) {
  writeRecord("dayMode.dat", partialRecord(2));
  writeRecord("nightMode.dat", partialRecord(2));
  const auto night = bytesOf("nightMode.dat");
  openList(kDay);
  store().UnlockAllLevel();
  EXPECT_EQ(readRecord("dayMode.dat"), fullRecord());
  EXPECT_EQ(bytesOf("nightMode.dat"), night);
  EXPECT_FALSE(fs::exists(file("hillMode.dat")));
}

TEST_F(LevelListTest, UnreadableFilesReadAsNoRecordAndAreRewritten) {
  // Neither array is ever assigned, so the record is written with both of them null.
  sb::LevelRecord nullArrays;
  auto foreign = sb::writeLevelRecord(fullRecord());
  const std::string_view cls = "LevelData";
  auto at = std::search(foreign.begin(), foreign.end(), cls.begin(), cls.end());
  // The replacement has the same nine characters as the name it covers, because the format stores
  // a string's length before its text and a different length would damage the file instead of
  // naming another class.
  std::copy_n("OtherData", cls.size(), at);
  struct Case {
    const char* what;
    std::string bytes;
  };
  // An empty entry means that no file is written. The damaged entry contains zero bytes, so its
  // length of 12 is given explicitly; otherwise the string would end at the first zero.
  const Case cases[] = {
      {"missing", ""},
      {"damaged", std::string("\x00\x01\x00\x00\x00garbage", 12)},
      {"foreign class", std::string(foreign.begin(), foreign.end())},
      {"null arrays", [&] {
         auto b = sb::writeLevelRecord(nullArrays);
         return std::string(b.begin(), b.end());
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A record or backup left by the previous case could be read in place of this one, so each
    // case starts with an empty folder.
    fs::remove_all(folder.path());
    fs::create_directories(folder.path());
    if (!c.bytes.empty()) std::ofstream(file("hillMode.dat"), std::ios::binary) << c.bytes;
    openList(kHill);
    EXPECT_EQ(readRecord("hillMode.dat"), fullRecord());
    EXPECT_TRUE(look(kLevels).marker);
    run.reset();
  }
}

TEST_F(LevelListTest, AFileDamagedAfterTheFirstVisitStillOpensEveryLevel) {
  openList(kDay);
  run.reset();
  EXPECT_FALSE(fs::exists(file("dayMode.dat.bak"))) << "the first visit writes its record once";
  // With no backup beside it, the one-byte file leaves nothing to recover, and the list falls back
  // to a fresh record with every level open.
  std::ofstream(file("dayMode.dat"), std::ios::binary | std::ios::trunc) << "x";
  openList(kDay);
  for (int n = 1; n <= kLevels; ++n) EXPECT_TRUE(look(n).pressable) << n;
  EXPECT_EQ(readRecord("dayMode.dat"), fullRecord());
}

TEST_F(LevelListTest, AFallbackKeepsEveryLevelTheBackupChainHadOpen) {
  // The main copy is lost; the backup is two levels behind a whole record a stopped save had staged.
  writeRecord("hillMode.dat.bak", partialRecord(5));
  writeRecord("hillMode.dat.tmp", partialRecord(7));
  std::ofstream(file("hillMode.dat"), std::ios::binary) << "x";
  openList(kHill);
  // Seven is the staged record's count: the backup alone would give five, and a fresh record all
  // nine.
  for (int n = 1; n <= kLevels; ++n) EXPECT_EQ(look(n).pressable, n <= 7) << n;
  EXPECT_TRUE(look(7).marker);
  EXPECT_TRUE(run->engine.log().contains("took in the whole record an interrupted save left"));
}

TEST_F(LevelListTest, ButtonsBeyondAShorterRecordStayLocked) {
  writeRecord("dayMode.dat", fullRecord(5));
  openList(kDay);
  EXPECT_TRUE(look(5).marker);
  for (int n = 6; n <= kLevels; ++n) {
    SCOPED_TRACE(n);
    EXPECT_TRUE(look(n).locked);
    EXPECT_FALSE(look(n).pressable);
  }
  EXPECT_TRUE(run->engine.log().contains("the dayMode record covers 5 of 9 levels"));
  // Progress goes on into the new levels.
  run->prefs().setInt("Complete", 6);
  store().LevelCompleteWithoutSceneChange(3);
  // Index 5 is level 6, the first one past the five the file covered, so the saved arrays must
  // have grown; at would throw if they had not.
  EXPECT_EQ(readRecord("dayMode.dat")->levels->at(5), true);
}

TEST_F(LevelListTest, TheListAndNextWorkOnTheModeSelectedLast) {
  writeRecord("dayMode.dat", partialRecord(2));
  writeRecord("hillMode.dat", partialRecord(2));
  const auto day = bytesOf("dayMode.dat");
  GameRun& game = openList(kDay);
  game.open("Hill Road");
  game.prefs().setInt("SelectedMode", kHill);
  // The store from the first visit is still alive here, so the second visit must leave just one
  // and move it to the hill file.
  game.open("LevelSelection");
  game.play.runFrames(1);
  EXPECT_EQ(game.engine.findObjectsOfType<LevelManger>().size(), 1u);
  game.open("Hill Road");
  ASSERT_TRUE(LevelManger::ins) << "the store outlives the list for the level's Next";
  EXPECT_EQ(store().lvlArg, kHill);
  game.prefs().setInt("Complete", 3);
  store().LevelCompleteWithoutSceneChange(3);
  EXPECT_EQ(readRecord("hillMode.dat"), partialRecord(3));
  EXPECT_EQ(bytesOf("dayMode.dat"), day);
}

TEST_F(LevelListTest, PressingALevelStoresItAndOpensTheLoadingScene) {
  GameRun& game = openList(kDay);
  // This key is separate from the SelectedMode number that openList sets: the number picks the
  // progress file, and the router needs the name to find the driving scene.
  game.prefs().setString("Mode", "City_Day");
  // The list has scrolled to its last levels.
  ASSERT_TRUE(game.play.press("LevelCanvas/LevelList/Content/7"));
  EXPECT_EQ(game.prefs().getInt("CurrentLevel"), 7);
  EXPECT_EQ(game.prefs().getInt("Complete"), 7);
  EXPECT_EQ(game.scene(), "Loading_Scene");
  EXPECT_TRUE(game.play.waitForScene("Baked School Bus", 0.1)) << "the router opens the day mode's scene";
}

}  // namespace
