// The save inspector: keys with their types, decoded progress files, damage reported, nothing changed.
#include "app/save_report.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/formats/level_file.h"
#include "platform/store/atomic_file.h"
#include "platform/store/prefs.h"
#include "support/temp_folder.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// These tests point runSaveInspector at a temporary folder, or at one that does not exist, and
// compare its return code and the JSON it prints. The code separates three outcomes: 0 when the
// saves are sound or merely missing, 2 when something in their place is damaged or odd, and 1 when
// the folder itself is absent. After damage or odd entries the folder is looked at again, because
// the inspector may read but not change it.
struct Inspection {
  int code = -1;
  json report;
};

// The whole output has to be one JSON document: json::parse throws on anything else, which fails
// the test before its checks run.
Inspection inspect(const fs::path& folder) {
  std::ostringstream out;
  Inspection i;
  i.code = runSaveInspector(folder, out);
  i.report = json::parse(out.str());
  return i;
}

/// Every file in the folder with its bytes.
std::map<std::string, std::string> snapshot(const fs::path& folder) {
  std::map<std::string, std::string> files;
  // The listing does not go into subfolders, and a file that can't be read counts as empty.
  for (const auto& entry : fs::directory_iterator(folder))
    files[entry.path().filename().string()] = sb::readWholeFile(entry.path()).value_or("");
  return files;
}

// The result refers into the report passed in, so that report must outlive it. A file without an
// entry gives a null json, and looking up a key in it throws, so a missing entry still fails the
// test.
const json& progressEntry(const json& report, const std::string& file) {
  for (const json& e : report["progress"])
    if (e["file"] == file) return e;
  static const json none;
  return none;
}

TEST(SaveInspector, ListsEveryKeyWithItsTypeAndDecodesTheProgressFiles) {
  sb::test::TempFolder folder;
  sb::Log log;
  {
    // The block ends the life of the store before the inspector runs, so the report can show only
    // what reached the disk.
    sb::Prefs prefs(folder.path(), log);
    prefs.setFsync(false);
    prefs.setString("Mode", "offRoad");
    prefs.setInt("coins", 120);
    // 0.5 is exact in binary, so the float equals the JSON number below without a tolerance.
    prefs.setFloat("volum", 0.5f);
    ASSERT_TRUE(prefs.flush());
  }
  sb::LevelRecord record;
  record.stars = std::vector<std::int32_t>{3, 3, 0};
  record.levels = std::vector<bool>{true, true, false};
  ASSERT_TRUE(sb::saveLevelRecord(folder.path() / "dayMode.dat", record, log, {.fsync = false}));

  const Inspection i = inspect(folder.path());
  EXPECT_EQ(i.code, 0);
  EXPECT_EQ(i.report["prefs"]["status"], "ok");
  EXPECT_EQ(i.report["prefs"]["keys"], json::parse(R"([
    {"key": "Mode", "type": "string", "value": "offRoad"},
    {"key": "coins", "type": "int", "value": 120},
    {"key": "volum", "type": "float", "value": 0.5}])"));
  const json& day = progressEntry(i.report, "dayMode.dat");
  EXPECT_EQ(day["status"], "ok");
  // highScore and IsGameStartedFirstTime were not set above, yet they are listed with the record's
  // defaults.
  EXPECT_EQ(day["record"], json::parse(R"({"Stars": [3, 3, 0], "highScore": 0,
    "Levels": [true, true, false], "IsGameStartedFirstTime": false})"));
  // An absent file still gets its own entry, and four of them leave the return code at 0.
  for (const char* missing : {"nightMode.dat", "hillMode.dat", "parkingMode.dat", "carWash.dat"})
    EXPECT_EQ(progressEntry(i.report, missing)["status"], "missing") << missing;
}

TEST(SaveInspector, ReportsDamageWithTheFailedCheckAndByteAndChangesNoFile) {
  sb::test::TempFolder folder;
  // The length 12 is needed because the text starts with a zero byte, where a plain C string would
  // end: five bytes and the seven of "garbage".
  std::ofstream(folder.path() / "hillMode.dat", std::ios::binary) << std::string("\x00\x01\x00\x00\x00garbage", 12);
  std::ofstream(folder.path() / "prefs.json") << "{ not json";
  const auto before = snapshot(folder.path());

  const Inspection i = inspect(folder.path());
  EXPECT_EQ(i.code, 2);
  const json& hill = progressEntry(i.report, "hillMode.dat");
  EXPECT_EQ(hill["status"], "damaged");
  EXPECT_EQ(hill["check"], "header.headerId");
  // The first five bytes are accepted, and offset 5 is the "g" of "garbage", where the header id
  // is read.
  EXPECT_EQ(hill["offset"], 5);
  EXPECT_EQ(i.report["prefs"]["status"], "damaged");
  EXPECT_EQ(snapshot(folder.path()), before) << "nothing moved aside, nothing rewritten";
}

TEST(SaveInspector, OddThingsInPlaceOfSavesAreReportedWithoutWaitingOrFollowing) {
  sb::test::TempFolder folder;
  // This lies beside the temporary folder, not in it, so the test removes it itself.
  const fs::path outside = folder.path().string() + "-outside";
  std::ofstream(outside) << R"({"version":1,"keys":{}})";
  ASSERT_EQ(mkfifo((folder.path() / "prefs.json").c_str(), 0644), 0);
  fs::create_symlink(outside, folder.path() / "dayMode.dat");
  fs::create_directory(folder.path() / "nightMode.dat");

  const Inspection i = inspect(folder.path());  // a FIFO opened for reading would block here
  EXPECT_EQ(i.code, 2);
  EXPECT_EQ(i.report["prefs"]["problem"], "is a FIFO");
  EXPECT_EQ(progressEntry(i.report, "dayMode.dat")["problem"], "is a symbolic link");
  EXPECT_EQ(progressEntry(i.report, "nightMode.dat")["problem"], "is a folder");
  EXPECT_TRUE(fs::is_fifo(folder.path() / "prefs.json")) << "the inspector moves nothing";
  fs::remove(outside);
}

TEST(SaveInspector, AMissingFolderIsReportedNotCreated) {
  sb::test::TempFolder folder;
  const fs::path absent = folder.path() / "nowhere";
  const Inspection i = inspect(absent);
  EXPECT_EQ(i.code, 1);
  EXPECT_TRUE(i.report.contains("error"));
  EXPECT_FALSE(fs::exists(absent));
}

}  // namespace
}  // namespace app
