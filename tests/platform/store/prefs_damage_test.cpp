// Damaged prefs files are moved aside and the store goes on from the backup or from no keys; failed
// writes keep the old file.
#include <gmock/gmock.h>

#include "platform/store/atomic_file.h"
#include "platform/store/prefs.h"
#include "store_fixture.h"

namespace sb::test {
namespace {

using ::testing::ElementsAre;
using ::testing::SizeIs;

// Plants damaged, missing or partly wrong files, then constructs a Prefs on the folder, which
// loads them at once. The checks follow what the store does next: where the bad bytes went,
// whether values came from the backup, and what was logged. Most tests go on to change a value and
// flush, since recovery counts only if the store can save again. A second Prefs on the same folder
// serves to read back what reached the disk.
class PrefsDamage : public StoreFolder {
 protected:
  std::filesystem::path file() const { return dir_ / "prefs.json"; }
};

// Its coins value of 40 differs from the 1 in the wrong-version case, so a read of 40 proves that
// the backup was used and not the damaged file.
const std::string kGoodBackup =
    R"({"version":1,"keys":{"coins":{"type":"int","value":40},"name":{"type":"string","value":"Kid"}}})";

TEST_F(PrefsDamage, DamagedFileIsMovedAsideAndTheBackupOrNothingUsed) {
  const struct {
    const char* name;
    // A std::string with a length, because the garbage starts with a NUL: 3 + 7 + 1 = 11 bytes. As
    // a C string it would be empty and repeat the next case.
    std::string bytes;
  } cases[] = {
      {"garbage bytes", std::string("\x00\xFF\x13garbage\x89", 11)},
      {"empty file", ""},
      {"truncated JSON", R"({"version":1,"keys":{"coins":{"type":"int","val)"},
      {"wrong version", R"({"version":2,"keys":{"coins":{"type":"int","value":1}}})"},
      {"version as text", R"({"version":"1","keys":{}})"},
      {"no version", R"({"keys":{}})"},
      {"top level array", R"([1,2,3])"},
      {"keys as array", R"({"version":1,"keys":[]})"},
      {"no keys", R"({"version":1})"},
      {"deep nesting", std::string(100000, '[') + std::string(100000, ']')},
  };
  // Each kind of damage is tried with and without a backup, on a freshly made folder, so that
  // exactly one moved file can be expected.
  for (bool withBackup : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (withBackup ? " with backup" : " without backup"));
      std::filesystem::remove_all(dir_);
      std::filesystem::create_directories(dir_);
      log_.clear();
      writeRaw(file(), c.bytes);
      if (withBackup) writeRaw(backupPath(file()), kGoodBackup);

      // Loading happens in the constructor, so the file has already been moved aside and the log
      // filled when the checks begin.
      Prefs prefs(dir_, log_);
      auto aside = namesStartingWith("prefs.json.bad-");
      ASSERT_THAT(aside, SizeIs(1));
      EXPECT_EQ(readWholeFile(dir_ / aside[0]), c.bytes) << "the damaged bytes are kept for a look";
      EXPECT_TRUE(log_.contains("store: " + file().string() + " is damaged ("));
      EXPECT_TRUE(log_.contains("aside as " + aside[0]));
      if (withBackup) {
        EXPECT_EQ(prefs.getInt("coins"), 40);
        EXPECT_EQ(prefs.getString("name"), "Kid");
        EXPECT_TRUE(log_.contains("went on from the backup"));
        EXPECT_TRUE(prefs.dirty()) << "so the next flush puts prefs.json back";
      } else {
        EXPECT_EQ(prefs.size(), 0u);
        EXPECT_TRUE(log_.has("store: starting with no keys"));
      }

      prefs.setInt("coins", 41);
      ASSERT_TRUE(prefs.flush());
      Prefs again(dir_, log_);
      EXPECT_EQ(again.getInt("coins"), 41);
      if (withBackup) {
        // The damaged file was moved away, so the flush finds no prefs.json to turn into a backup
        // and leaves the existing one as it is. Otherwise damaged bytes could take the place of
        // the only good copy.
        EXPECT_EQ(readWholeFile(backupPath(file())), kGoodBackup) << "the good copy is not lost";
      }
    }
  }
}

TEST_F(PrefsDamage, DamagedBackupToo) {
  // Neither brace is valid JSON by itself, so both candidates fail at parsing and the store is
  // left with no keys.
  writeRaw(file(), "{");
  writeRaw(backupPath(file()), "}");
  Prefs prefs(dir_, log_);
  EXPECT_EQ(prefs.size(), 0u);
  EXPECT_TRUE(log_.contains("the backup " + backupPath(file()).string() + " is unusable too (not valid JSON)"));
  EXPECT_TRUE(log_.has("store: starting with no keys"));
}

TEST_F(PrefsDamage, MissingFileIsAFreshStartUnlessABackupIsLeft) {
  {
    // Neither a file nor a backup exists here, which is an ordinary first run, so nothing may be
    // logged.
    Prefs prefs(dir_ / "new", log_);
    EXPECT_EQ(prefs.size(), 0u);
    EXPECT_TRUE(log_.lines().empty());
    prefs.setInt("a", 1);
    EXPECT_TRUE(prefs.flush()) << "the folder is made on the first flush";
  }
  // A backup without its main file is no fresh start: its values are used and the absence is
  // logged.
  writeRaw(backupPath(file()), kGoodBackup);
  Prefs prefs(dir_, log_);
  EXPECT_EQ(prefs.getInt("coins"), 40);
  EXPECT_TRUE(log_.has("store: " + file().string() + " is missing"));
}

TEST_F(PrefsDamage, EntriesOfAWrongShapeAreSkippedAndTheRestKept) {
  writeRaw(file(), R"({"version":1,"keys":{
    "good":{"type":"int","value":3},
    "alsoGood":{"type":"float","value":2},
    "plain":5,
    "noType":{"value":1},
    "noValue":{"type":"int"},
    "oddType":{"type":"bool","value":true},
    "intAsText":{"type":"int","value":"3"},
    "intFraction":{"type":"int","value":1.5},
    "intTooBig":{"type":"int","value":2147483648},
    "intTooSmall":{"type":"int","value":-2147483649},
    "hugeUnsigned":{"type":"int","value":18446744073709551615},
    "floatTooBig":{"type":"float","value":1e300},
    "floatAsWord":{"type":"float","value":"many"},
    "textAsNumber":{"type":"string","value":7},
    "badRawKey":{"type":"int","value":1,"rawKey":"zz"},
    "badRawValue":{"type":"string","value":"x","rawValue":"abc"},
    "edge":{"type":"int","value":-2147483648}
  }})");
  Prefs prefs(dir_, log_);
  EXPECT_TRUE(namesStartingWith("prefs.json.bad-").empty()) << "one bad entry does not condemn the file";
  std::vector<std::string> kept;
  prefs.forEach([&](const std::string& key, const PrefValue&) { kept.push_back(key); });
  // The kept keys come in key order, not file order. "alsoGood" shows that a whole number is
  // accepted as a float, and "edge" that the lowest 32-bit value still fits, while "intTooSmall",
  // one below it, is refused.
  EXPECT_THAT(kept, ElementsAre("alsoGood", "edge", "good"));
  EXPECT_EQ(prefs.getInt("good"), 3);
  EXPECT_EQ(prefs.getFloat("alsoGood"), 2.f);
  EXPECT_EQ(prefs.getInt("edge"), -2147483648);
  // One line for each skipped entry: 17 entries less the 3 kept makes 14.
  EXPECT_EQ(log_.lines().size(), 14u);
  EXPECT_TRUE(log_.has("store: skipped entry \"intTooBig\" in " + file().string() +
                       ": int value is not a 32-bit whole number"));
  EXPECT_TRUE(log_.has("store: skipped entry \"oddType\" in " + file().string() + ": unknown type \"bool\""));
}

TEST_F(PrefsDamage, ManySkippedEntriesAreSummed) {
  std::string text = R"({"version":1,"keys":{)";
  // A bare 0 is not a typed entry, so all 1000 are skipped. The trailing comma stays valid JSON
  // because "ok" follows.
  for (int i = 0; i < 1000; ++i) text += "\"k" + std::to_string(i) + "\":0,";
  text += R"("ok":{"type":"int","value":1}}})";
  writeRaw(file(), text);
  Prefs prefs(dir_, log_);
  EXPECT_EQ(prefs.getInt("ok"), 1);
  // The number of lines is capped, so a badly damaged file cannot flood the log; the total is
  // still reported in one line.
  EXPECT_LE(log_.lines().size(), 30u);
  EXPECT_TRUE(log_.has("store: skipped 1000 entries in " + file().string() + " in all"));
}

TEST_F(PrefsDamage, FailedFlushKeepsTheOldFileAndTheChangesPending) {
  Prefs prefs(dir_, log_);
  prefs.setInt("coins", 1);
  ASSERT_TRUE(prefs.flush());
  const auto saved = readWholeFile(file());

  prefs.setInt("coins", 2);
  {
    // The failure lasts only for this scope, so the later flush on the same store can succeed.
    FailingSystemCall fullDisk("write", ENOSPC);
    EXPECT_FALSE(prefs.flush());
  }
  // Staying dirty is what makes the retry work: a clean store's flush writes nothing, and the 2
  // would be lost.
  EXPECT_TRUE(prefs.dirty());
  EXPECT_EQ(readWholeFile(file()), saved);
  EXPECT_TRUE(log_.contains("could not save " + file().string()));

  EXPECT_TRUE(prefs.flush()) << "the next flush retries";
  EXPECT_EQ(Prefs(dir_, log_).getInt("coins"), 2);
}

TEST_F(PrefsDamage, UnmakeableFolderFailsTheFlush) {
  // A plain file stands where the store's folder should be. Constructing the store still works,
  // and the trouble surfaces when flush tries to create the folder.
  writeRaw(dir_ / "blocker", "");
  Prefs prefs(dir_ / "blocker", log_);
  prefs.setInt("a", 1);
  EXPECT_FALSE(prefs.flush());
  EXPECT_TRUE(log_.contains("could not create data folder"));
}

}  // namespace
}  // namespace sb::test
