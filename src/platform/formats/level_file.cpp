// Level progress files on disk: atomic saves, and loads that fall back to the backup.
#include "platform/formats/level_file.h"

#include <fmt/format.h>

#include <span>
#include <string>

#include "platform/formats/nrbf.h"

namespace sb {
namespace {

enum class LoadOutcome { Loaded, Missing, Damaged };

/// Reads one candidate file; a damaged one is logged and moved aside so the next save cannot bury it.
LoadOutcome tryLoad(const std::filesystem::path& path, Log& log, std::optional<LevelRecord>& out) {
  auto bytes = readWholeFile(path);
  if (!bytes) return LoadOutcome::Missing;
  auto result =
      readLevelRecord(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
  if (result.record) {
    out = std::move(result.record);
    return LoadOutcome::Loaded;
  }
  log.warning(fmt::format("progress: {} is damaged ({})", path.string(), describe(*result.error)));
  moveAside(path, log);
  return LoadOutcome::Damaged;
}

}  // namespace

bool saveLevelRecord(const std::filesystem::path& path, const LevelRecord& record, Log& log,
                     AtomicWriteOptions options) {
  const auto bytes = writeLevelRecord(record);
  return writeFileAtomically(
      path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), log, options);
}

std::optional<LevelRecord> loadLevelRecord(const std::filesystem::path& path, Log& log) {
  std::optional<LevelRecord> record;
  const LoadOutcome main = tryLoad(path, log, record);
  if (main == LoadOutcome::Loaded) return record;

  // A missing main file next to a backup means an earlier load moved a damaged one aside.
  const auto backup = backupPath(path);
  const LoadOutcome fallback = tryLoad(backup, log, record);
  if (fallback == LoadOutcome::Loaded) {
    log.warning(fmt::format("progress: loaded {} in place of {}", backup.string(), path.string()));
    return record;
  }
  if (main == LoadOutcome::Damaged || fallback == LoadOutcome::Damaged)
    log.warning(fmt::format("progress: no readable copy of {}; starting from defaults", path.string()));
  else
    log.info(fmt::format("progress: no file at {}; starting from defaults", path.string()));
  return std::nullopt;
}

}  // namespace sb
