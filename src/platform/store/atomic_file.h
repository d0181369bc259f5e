// Whole-file replacement that never leaves a torn file behind, plus the read and quarantine that go with it.
#pragma once

#include <filesystem>
#include <string_view>

#include "platform/core/log.h"
#include "platform/store/safe_file.h"

namespace sb {

struct AtomicWriteOptions {
  /// Flush the data and the folder entry to the disk; off only where losing power does not matter.
  bool fsync = true;
  /// Keep the replaced content as NAME.bak.
  bool keepBackup = true;
};

/// Writes a temporary file in the same folder, flushes and fsyncs it, keeps the previous file as NAME.bak,
/// renames the temporary over NAME, fsyncs the folder. Leftover temporaries of any kind are cleared first;
/// a link, folder or FIFO standing at NAME or NAME.bak is moved aside, never written through. On any failure
/// (full disk, permissions) the old file stays intact, the temporary is removed, a clear line is logged and
/// false returned.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, Log& log,
                         AtomicWriteOptions options = {});

/// Where writeFileAtomically stages the new content of `path`.
std::filesystem::path atomicTempPath(const std::filesystem::path& path);
/// Where writeFileAtomically keeps the previous content of `path`.
std::filesystem::path backupPath(const std::filesystem::path& path);

}  // namespace sb
