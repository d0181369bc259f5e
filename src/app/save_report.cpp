// Decoding the key/value store and the progress files for the save inspector, without touching them.
#include "app/save_report.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/formats/level_file.h"
#include "platform/formats/nrbf.h"
#include "platform/store/atomic_file.h"
#include "platform/store/prefs_codec.h"

namespace app {

namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

/// The progress files, one per mode type.
constexpr const char* kProgressFiles[] = {"dayMode.dat", "nightMode.dat", "hillMode.dat", "parkingMode.dat",
                                          "carWash.dat", "rampMode.dat"};

bool present(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

ordered_json valueJson(const sb::PrefValue& value) {
  if (const int* i = std::get_if<int>(&value)) return {{"type", "int"}, {"value", *i}};
  if (const float* f = std::get_if<float>(&value)) {
    // JSON has no NaN or infinities; they are shown as text.
    if (std::isfinite(*f)) return {{"type", "float"}, {"value", *f}};
    return {{"type", "float"}, {"value", std::isnan(*f) ? "nan" : (*f > 0 ? "inf" : "-inf")}};
  }
  return {{"type", "string"}, {"value", std::get<std::string>(value)}};
}

/// One copy of the key/value store; `damaged` is set when it does not read.
ordered_json inspectPrefsFile(const fs::path& path, bool& damaged) {
  ordered_json j{{"file", path.filename().string()}};
  if (!present(path)) {
    j["status"] = "missing";
    return j;
  }
  // Read as the game reads it (no links followed, no waiting on a FIFO, bounded), but never moved aside.
  const sb::SaveFileRead read = sb::readSaveFile(path, sb::kMaxPrefsBytes);
  if (read.status != sb::SaveFileStatus::Ok) {
    damaged = true;
    j["status"] = "damaged";
    j["problem"] = read.problem;
    return j;
  }
  sb::Log quiet;  // entries of a wrong shape are listed below, not logged
  sb::DecodedPrefs decoded = sb::decodePrefs(read.bytes, path.string(), quiet);
  if (!decoded.keys) {
    damaged = true;
    j["status"] = "damaged";
    j["problem"] = decoded.problem;
    return j;
  }
  j["status"] = "ok";
  std::vector<const std::pair<const std::string, sb::PrefValue>*> entries;
  for (const auto& entry : *decoded.keys) entries.push_back(&entry);
  std::sort(entries.begin(), entries.end(), [](const auto* a, const auto* b) { return a->first < b->first; });
  ordered_json keys = ordered_json::array();
  for (const auto* entry : entries) {
    ordered_json k{{"key", entry->first}};
    k.update(valueJson(entry->second));
    keys.push_back(std::move(k));
  }
  j["keys"] = std::move(keys);
  if (!quiet.lines().empty()) {
    ordered_json skipped = ordered_json::array();
    for (const auto& line : quiet.lines()) skipped.push_back(line.text);
    j["skipped"] = std::move(skipped);
  }
  return j;
}

ordered_json recordJson(const sb::LevelRecord& record) {
  ordered_json j;
  j["Stars"] = record.stars ? ordered_json(*record.stars) : ordered_json(nullptr);
  j["highScore"] = record.highScore;
  j["Levels"] = record.levels ? ordered_json(*record.levels) : ordered_json(nullptr);
  j["IsGameStartedFirstTime"] = record.isGameStartedFirstTime;
  return j;
}

/// One progress file; `damaged` is set when it does not read.
ordered_json inspectProgressFile(const fs::path& path, bool& damaged) {
  ordered_json j{{"file", path.filename().string()}};
  if (!present(path)) {
    j["status"] = "missing";
    return j;
  }
  const sb::SaveFileRead read = sb::readSaveFile(path, sb::kMaxLevelFileBytes);
  if (read.status != sb::SaveFileStatus::Ok) {
    damaged = true;
    j["status"] = "damaged";
    j["check"] = "file.read";
    j["offset"] = 0;
    j["problem"] = read.problem;
    return j;
  }
  const std::string* bytes = &read.bytes;
  const auto result =
      sb::readLevelRecord(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
  j["bytes"] = bytes->size();
  if (!result.record) {
    damaged = true;
    j["status"] = "damaged";
    j["check"] = result.error->check;
    j["offset"] = result.error->offset;
    j["problem"] = sb::describe(*result.error);
    return j;
  }
  j["status"] = "ok";
  j["libraryName"] = result.libraryName;
  j["record"] = recordJson(*result.record);
  return j;
}

/// The file and, when there is one, its backup.
template <class Inspect>
ordered_json withBackup(const fs::path& path, bool& damaged, Inspect inspect) {
  ordered_json j = inspect(path, damaged);
  if (const fs::path bak = sb::backupPath(path); present(bak)) j["backup"] = inspect(bak, damaged);
  return j;
}

}  // namespace

int runSaveInspector(const fs::path& dataDir, std::ostream& out) {
  ordered_json report{{"dataDir", dataDir.string()}};
  std::error_code ec;
  if (!fs::is_directory(dataDir, ec)) {
    report["error"] = "no such folder";
    out << report.dump(2, ' ', false, ordered_json::error_handler_t::replace) << '\n';
    return 1;
  }
  bool damaged = false;
  report["prefs"] = withBackup(dataDir / "prefs.json", damaged, inspectPrefsFile);
  ordered_json progress = ordered_json::array();
  for (const char* name : kProgressFiles) progress.push_back(withBackup(dataDir / name, damaged, inspectProgressFile));
  report["progress"] = std::move(progress);
  // Texts are kept byte for byte and may not be UTF-8: such bytes are shown replaced.
  out << report.dump(2, ' ', false, ordered_json::error_handler_t::replace) << '\n';
  return damaged ? 2 : 0;
}

}  // namespace app
