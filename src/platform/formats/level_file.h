// Saving and loading the level progress file, with its backup and the quarantine of damaged copies.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>

#include "platform/core/log.h"
#include "platform/formats/level_record.h"
#include "platform/store/atomic_file.h"

namespace sb {

/// Largest progress file read, in bytes: ten thousand levels take about fifty kilobytes.
inline constexpr std::size_t kMaxLevelFileBytes = std::size_t{1} << 20;

/// Replaces the file at `path` atomically, keeping the previous copy as NAME.bak. False (and a log line)
/// when the write failed; the old file is then intact.
bool saveLevelRecord(const std::filesystem::path& path, const LevelRecord& record, Log& log,
                     AtomicWriteOptions options = {});

/// The record at `path`. Anything there that does not read (damaged, unreadable, not a regular file, too
/// large) is moved aside and logged. Then every readable copy of the backup chain is taken together:
/// NAME.bak and a whole NAME.tmp that an interrupted save left behind, each level open if any copy has it
/// open, with the most stars any copy gives it. Nothing when no copy reads.
std::optional<LevelRecord> loadLevelRecord(const std::filesystem::path& path, Log& log);

/// `a` and `b` taken together: longest arrays, a level open where either has it open, the higher star
/// count, and "not yet created" only when both say so.
LevelRecord mergeLevelRecords(const LevelRecord& a, const LevelRecord& b);

}  // namespace sb
