// Saving and loading the level progress file, with its backup and the quarantine of damaged copies.
#pragma once

#include <filesystem>
#include <optional>

#include "platform/core/log.h"
#include "platform/formats/level_record.h"
#include "platform/store/atomic_file.h"

namespace sb {

/// Replaces the file at `path` atomically, keeping the previous copy as NAME.bak. False (and a log line)
/// when the write failed; the old file is then intact.
bool saveLevelRecord(const std::filesystem::path& path, const LevelRecord& record, Log& log,
                     AtomicWriteOptions options = {});

/// The record at `path`. A damaged file is moved aside and logged, and NAME.bak is tried in its place;
/// nothing when neither reads.
std::optional<LevelRecord> loadLevelRecord(const std::filesystem::path& path, Log& log);

}  // namespace sb
