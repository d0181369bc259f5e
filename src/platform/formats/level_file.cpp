// Level progress files on disk: atomic saves, and loads that fall back to the backup chain.
#include "platform/formats/level_file.h"

#include <fmt/format.h>

#include <algorithm>
#include <span>
#include <string>

#include "platform/formats/nrbf.h"

namespace sb {
namespace {

enum class LoadOutcome { Loaded, Missing, Damaged };

std::optional<LevelRecord> parse(const std::string& bytes, std::optional<ReadError>& error) {
  auto result = readLevelRecord(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  error = result.error;
  return std::move(result.record);
}

/// Reads one copy; a damaged or unreadable one is logged and moved aside so the next save cannot bury it.
LoadOutcome tryLoad(const std::filesystem::path& path, Log& log, std::optional<LevelRecord>& out) {
  SaveFileRead read = readSaveFileOrMoveAside(path, log, kMaxLevelFileBytes);
  if (read.status == SaveFileStatus::Missing) return LoadOutcome::Missing;
  if (read.status != SaveFileStatus::Ok) return LoadOutcome::Damaged;
  std::optional<ReadError> error;
  out = parse(read.bytes, error);
  if (out) return LoadOutcome::Loaded;
  log.warning(fmt::format("progress: {} is damaged ({})", path.string(), describe(*error)));
  moveAside(path, log);
  return LoadOutcome::Damaged;
}

/// A whole record staged by a save that was stopped before its rename; a torn one is only a leftover,
/// which the next save clears.
std::optional<LevelRecord> stagedRecord(const std::filesystem::path& path) {
  SaveFileRead read = readSaveFile(atomicTempPath(path), kMaxLevelFileBytes);
  if (read.status != SaveFileStatus::Ok) return std::nullopt;
  std::optional<ReadError> error;
  return parse(read.bytes, error);
}

template <class T, class Pick>
std::optional<std::vector<T>> mergeArrays(const std::optional<std::vector<T>>& a,
                                          const std::optional<std::vector<T>>& b, Pick pick) {
  if (!a) return b;
  if (!b) return a;
  std::vector<T> out(std::max(a->size(), b->size()));
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (i >= a->size())
      out[i] = (*b)[i];
    else if (i >= b->size())
      out[i] = (*a)[i];
    else
      out[i] = pick((*a)[i], (*b)[i]);
  }
  return out;
}

}  // namespace

LevelRecord mergeLevelRecords(const LevelRecord& a, const LevelRecord& b) {
  LevelRecord out;
  out.stars = mergeArrays(a.stars, b.stars, [](std::int32_t x, std::int32_t y) { return std::max(x, y); });
  out.highScore = std::max(a.highScore, b.highScore);
  out.levels = mergeArrays(a.levels, b.levels, [](bool x, bool y) { return x || y; });
  out.isGameStartedFirstTime = a.isGameStartedFirstTime && b.isGameStartedFirstTime;
  return out;
}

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

  // The main copy is gone: what the backup chain held open must stay open, since levels only ever open
  // (a reset lost this way is the price of never locking a level the player had).
  const auto backup = backupPath(path);
  const LoadOutcome fallback = tryLoad(backup, log, record);
  if (auto staged = stagedRecord(path)) {
    log.warning(fmt::format("progress: took in the whole record an interrupted save left in {}",
                            atomicTempPath(path).filename().string()));
    record = record ? mergeLevelRecords(*record, *staged) : *staged;
  }
  if (fallback == LoadOutcome::Loaded) {
    log.warning(fmt::format("progress: loaded {} in place of {}", backup.string(), path.string()));
  }
  if (record) return record;
  if (main == LoadOutcome::Damaged || fallback == LoadOutcome::Damaged)
    log.warning(fmt::format("progress: no readable copy of {}; starting from defaults", path.string()));
  else
    log.info(fmt::format("progress: no file at {}; starting from defaults", path.string()));
  return std::nullopt;
}

}  // namespace sb
