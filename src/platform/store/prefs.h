// The persisted key/value store: whole numbers, floats and text in one versioned JSON file.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/log.h"
#include "platform/store/prefs_value.h"
#include "platform/store/save_health.h"

namespace sb {

/// Reads give the reader's default for an absent key or one stored with another type; a write of another
/// type replaces the value. Changes reach the disk only through flush().
class Prefs {
 public:
  /// Loads `folder`/prefs.json; a damaged file is moved aside and the backup, else no keys, used instead.
  /// An empty folder keeps the store in memory only.
  explicit Prefs(std::filesystem::path folder, Log& log);

  int getInt(std::string_view key, int def = 0) const;
  float getFloat(std::string_view key, float def = 0.f) const;
  std::string getString(std::string_view key, std::string def = {}) const;

  void setInt(std::string_view key, int value);
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string value);

  bool hasKey(std::string_view key) const;
  std::optional<PrefType> typeOf(std::string_view key) const;
  void deleteKey(std::string_view key);
  void deleteAll();
  std::size_t size() const { return keys_.size(); }

  /// Visits every key in byte order.
  void forEach(const std::function<void(const std::string&, const PrefValue&)>& visit) const;

  /// A save point: writes the file if anything changed since the last good write, then tries again every
  /// other save that failed earlier (see saveHealth()). False (logged) when this file's write failed, in
  /// which case the changes stay pending.
  bool flush();
  bool dirty() const { return dirty_; }

  /// Off trades safety against power loss for speed: for benchmarks and tests only.
  void setFsync(bool on) { fsync_ = on; }
  const std::filesystem::path& file() const { return file_; }
  /// Failed saves of this run, of this file and of the others (progress, notifications).
  SaveHealth& saveHealth() { return health_; }

 private:
  void load();
  void loadBackup();
  void set(std::string_view key, PrefValue value);
  const PrefValue* find(std::string_view key) const;

  std::filesystem::path folder_;
  std::filesystem::path file_;
  Log& log_;
  PrefMap keys_;
  bool dirty_ = false;
  bool fsync_ = true;
  SaveHealth health_;
};

}  // namespace sb
