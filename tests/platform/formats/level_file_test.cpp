// Progress files on disk: saves keep a backup, damaged files are kept aside and the backup takes over.
#include "platform/formats/level_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "platform/formats/nrbf.h"
#include "platform/formats/nrbf_samples.h"
#include "platform/store/store_fixture.h"

namespace sb {
namespace {

namespace fs = std::filesystem;

// Gives each test its own folder for a progress file, its backup and the copies moved aside, plus
// a log to search for what was reported. The tests save records that differ only in their high
// score, damage or block a file, and then load. The score that comes back tells which copy was
// used, and the folder's contents tell what happened to the others.
class LevelFileTest : public ::testing::Test {
 protected:
  // The test's name and the process id keep parallel runs apart; the folder is cleared first in
  // case an earlier process with the same id left one behind.
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::path(SB_BINARY_DIR) / "tests" /
           ("level-file-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    path_ = dir_ / "progress.dat";
  }
  void TearDown() override { fs::remove_all(dir_); }

  void writeRaw(const fs::path& path, std::string_view bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are written before
    // the caller loads the file. A string_view carries its length, so zero bytes are written too.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }

  /// Files in the folder whose names start with `prefix`.
  std::vector<fs::path> filesStartingWith(const std::string& prefix) const {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(dir_))
      if (entry.path().filename().string().starts_with(prefix)) out.push_back(entry.path());
    return out;
  }

  fs::path dir_;
  fs::path path_;
  Log log_;
};

LevelRecord withHighScore(std::int32_t score) {
  LevelRecord record = test::referenceRecord();
  record.highScore = score;
  return record;
}

TEST_F(LevelFileTest, SavesReplaceTheFileAndKeepThePreviousOneAsBackup) {
  ASSERT_TRUE(saveLevelRecord(path_, withHighScore(1), log_));
  // The backup has to be made without fsync as well.
  ASSERT_TRUE(saveLevelRecord(path_, withHighScore(2), log_, {.fsync = false}));

  EXPECT_EQ(loadLevelRecord(path_, log_), withHighScore(2));
  // The backup is read directly rather than through loadLevelRecord, whose fallback could hide
  // which file supplied the record.
  auto backup = readWholeFile(backupPath(path_));
  ASSERT_TRUE(backup);
  const auto previous =
      readLevelRecord(std::span(reinterpret_cast<const std::uint8_t*>(backup->data()), backup->size()));
  EXPECT_EQ(previous.record, withHighScore(1));
  EXPECT_TRUE(filesStartingWith("progress.dat.bad").empty());
}

TEST_F(LevelFileTest, DamagedFileIsMovedAsideAndTheBackupLoads) {
  ASSERT_TRUE(saveLevelRecord(path_, withHighScore(1), log_));
  ASSERT_TRUE(saveLevelRecord(path_, withHighScore(2), log_));
  // The length is given because the first byte is zero and would end a C string: five header bytes
  // plus the seven of "garbage" make 12. The failing check at byte 5 is therefore where the
  // garbage begins.
  const std::string damaged("\x00\x01\x00\x00\x00garbage", 12);
  writeRaw(path_, damaged);

  EXPECT_EQ(loadLevelRecord(path_, log_), withHighScore(1));
  EXPECT_TRUE(log_.contains("progress.dat is damaged (check header.headerId failed at byte 5)"));
  EXPECT_TRUE(log_.contains("loaded " + backupPath(path_).string()));

  // The damaged bytes are kept, not lost.
  const auto aside = filesStartingWith("progress.dat.bad-");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(readWholeFile(aside[0]), damaged);
  // Loading from the backup does not put a new file at the main path; that is left to the next
  // save.
  EXPECT_FALSE(fs::exists(path_));

  // The next save goes on from the backup and the next load finds the new file.
  ASSERT_TRUE(saveLevelRecord(path_, withHighScore(3), log_));
  EXPECT_EQ(loadLevelRecord(path_, log_), withHighScore(3));
}

TEST_F(LevelFileTest, NeitherCopyReadableGivesDefaults) {
  writeRaw(path_, "not a progress file");
  // An empty file still counts as a damaged copy, unlike an absent one: it fails as truncated at
  // byte 0 and is moved aside as well.
  writeRaw(backupPath(path_), "");

  EXPECT_EQ(loadLevelRecord(path_, log_), std::nullopt);
  EXPECT_TRUE(log_.contains("(check header.recordType failed at byte 0)"));
  EXPECT_TRUE(log_.contains("(check header.recordType.truncated failed at byte 0)"));
  EXPECT_TRUE(log_.contains("no readable copy"));
  EXPECT_EQ(filesStartingWith("progress.dat.bad-").size(), 1u);
  EXPECT_EQ(filesStartingWith("progress.dat.bak.bad-").size(), 1u);
}

TEST_F(LevelFileTest, NoFileGivesDefaultsQuietly) {
  EXPECT_EQ(loadLevelRecord(path_, log_), std::nullopt);
  EXPECT_TRUE(log_.contains("no file at"));
  // Loading must not create anything, neither a file nor a copy set aside.
  EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(LevelFileTest, FailedSaveIsLoggedAndKeepsTheOldFile) {
  ASSERT_TRUE(saveLevelRecord(path_, withHighScore(1), log_));
  {
    // The inner block ends this object's life before the load below, which has to open the file
    // normally.
    test::FailingSystemCall readOnlyFolder("open", EROFS);
    EXPECT_FALSE(saveLevelRecord(path_, withHighScore(2), log_));
  }
  EXPECT_TRUE(log_.contains("could not save"));
  EXPECT_EQ(loadLevelRecord(path_, log_), withHighScore(1));
}

}  // namespace
}  // namespace sb
