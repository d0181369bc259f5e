// Loading, reading, changing and flushing the persisted key/value store.
#include "platform/store/prefs.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <system_error>
#include <vector>

#include "platform/store/atomic_file.h"
#include "platform/store/data_folder.h"
#include "platform/store/prefs_codec.h"

namespace sb {
namespace {

namespace fs = std::filesystem;

/// Floats compare by bits so that a write of -0 over 0, or of NaN, is never taken for "no change".
bool sameValue(const PrefValue& a, const PrefValue& b) {
  // A change of type counts as a change even when the numbers agree: int 1 and float 1.0 differ
  // here. It also guarantees that the std::get<float>(b) below cannot throw.
  if (a.index() != b.index()) return false;
  if (const float* f = std::get_if<float>(&a))
    return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
  return a == b;
}

}  // namespace

// file_ is built from the member folder_, since the parameter has already been moved from; this
// relies on folder_ being declared before file_.
Prefs::Prefs(fs::path folder, Log& log)
    : folder_(std::move(folder)), file_(folder_.empty() ? fs::path() : folder_ / "prefs.json"), log_(log) {
  if (!folder_.empty()) load();
}

void Prefs::load() {
  SaveFileRead read = readSaveFile(file_, kMaxPrefsBytes);
  if (read.status == SaveFileStatus::Missing) {
    // A backup with no main file means the main file was lost after being moved aside; a fresh install
    // has neither.
    if (somethingAt(backupPath(file_))) {
      log_.warning("store: " + file_.string() + " is missing");
      loadBackup();
    }
    // With no backup either, keys_ stays empty and dirty_ false, so a first run writes no file
    // until a key is set.
    return;
  }
  std::string problem = read.problem;
  if (read.status == SaveFileStatus::Ok) {
    DecodedPrefs decoded = decodePrefs(read.bytes, file_.string(), log_);
    if (decoded.keys) {
      keys_ = std::move(*decoded.keys);
      return;
    }
    problem = decoded.problem;
  }
  log_.error("store: " + file_.string() + " is damaged (" + problem + ")");
  // Must come before the next flush: writeFileAtomically turns whatever regular file stands at
  // file_ into the new backup, so a damaged file left there would replace the good one.
  moveAside(file_, log_);
  loadBackup();
}

void Prefs::loadBackup() {
  const fs::path bak = backupPath(file_);
  SaveFileRead read = readSaveFileOrMoveAside(bak, log_, kMaxPrefsBytes);
  if (read.status == SaveFileStatus::Ok) {
    DecodedPrefs decoded = decodePrefs(read.bytes, bak.string(), log_);
    if (decoded.keys) {
      keys_ = std::move(*decoded.keys);
      // The main file is gone or damaged: the next flush puts it back.
      dirty_ = true;
      log_.warning("store: went on from the backup " + bak.string());
      return;
    }
    log_.warning("store: the backup " + bak.string() + " is unusable too (" + decoded.problem + ")");
  }
  // Reached when the backup cannot be read or decoded. dirty_ stays false, so nothing is written
  // until a key changes.
  log_.warning("store: starting with no keys");
}

// The pointer leads into keys_, so use it before the next set or delete.
const PrefValue* Prefs::find(std::string_view key) const {
  auto it = keys_.find(key);
  return it == keys_.end() ? nullptr : &it->second;
}

// No conversion takes place: a key holding float 2.5 gives def here, just as an absent key does.
int Prefs::getInt(std::string_view key, int def) const {
  const PrefValue* value = find(key);
  const int* stored = value ? std::get_if<int>(value) : nullptr;
  return stored ? *stored : def;
}

float Prefs::getFloat(std::string_view key, float def) const {
  const PrefValue* value = find(key);
  const float* stored = value ? std::get_if<float>(value) : nullptr;
  return stored ? *stored : def;
}

std::string Prefs::getString(std::string_view key, std::string def) const {
  const PrefValue* value = find(key);
  const std::string* stored = value ? std::get_if<std::string>(value) : nullptr;
  return stored ? *stored : std::move(def);
}

// Setting 5 over a stored int 5 returns early and leaves dirty_ alone, so repeated equal writes
// cost no disk write at the next flush.
void Prefs::set(std::string_view key, PrefValue value) {
  auto it = keys_.find(key);
  if (it == keys_.end()) {
    keys_.emplace(std::string(key), std::move(value));
  } else if (!sameValue(it->second, value)) {
    it->second = std::move(value);
  } else {
    return;
  }
  dirty_ = true;
}

void Prefs::setInt(std::string_view key, int value) { set(key, PrefValue(value)); }
void Prefs::setFloat(std::string_view key, float value) { set(key, PrefValue(value)); }
void Prefs::setString(std::string_view key, std::string value) { set(key, PrefValue(std::move(value))); }

bool Prefs::hasKey(std::string_view key) const { return find(key) != nullptr; }

std::optional<PrefType> Prefs::typeOf(std::string_view key) const {
  const PrefValue* value = find(key);
  if (!value) return std::nullopt;
  return prefTypeOf(*value);
}

void Prefs::deleteKey(std::string_view key) {
  auto it = keys_.find(key);
  if (it == keys_.end()) return;
  keys_.erase(it);
  dirty_ = true;
}

void Prefs::deleteAll() {
  if (keys_.empty()) return;
  keys_.clear();
  dirty_ = true;
}

// Sorts pointers to the entries rather than copies, so visit must not add or remove keys while it
// runs.
void Prefs::forEach(const std::function<void(const std::string&, const PrefValue&)>& visit) const {
  std::vector<const PrefMap::value_type*> sorted;
  sorted.reserve(keys_.size());
  for (const auto& entry : keys_) sorted.push_back(&entry);
  std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->first < b->first; });
  for (const auto* entry : sorted) visit(entry->first, entry->second);
}

bool Prefs::flush() {
  // Comes before the dirty check, so a save point with no changes here still retries earlier
  // failures.
  health_.retryPending(log_);
  if (!dirty_) return true;
  if (folder_.empty()) {  // a store kept in memory only (tests, tools)
    dirty_ = false;
    return true;
  }
  // The folder is ensured at each write, so one deleted during the run is created again. Failure
  // of either step leaves dirty_ set, and the next flush writes the whole map again.
  if (!ensureFolder(folder_, log_) ||
      !writeFileAtomically(file_, encodePrefs(keys_), log_, {.fsync = fsync_, .keepBackup = true})) {
    health_.failed(file_.string());
    return false;
  }
  health_.succeeded(file_.string());
  dirty_ = false;
  return true;
}

}  // namespace sb
