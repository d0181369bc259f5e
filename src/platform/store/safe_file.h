// Reading save files only when they are plain files of a sane size, and moving anything else aside.
#pragma once

#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/log.h"

namespace sb {

/// Largest save file read when the caller names no limit, in bytes.
inline constexpr std::size_t kMaxSaveFileBytes = std::size_t{64} << 20;

enum class SaveFileStatus {
  Ok,
  Missing,
  /// A symbolic link, folder, FIFO, device or socket: never read or written through.
  NotAFile,
  /// A plain file that cannot be opened or read (no permission, I/O error).
  Unreadable,
  TooLarge,
};

struct SaveFileRead {
  SaveFileStatus status = SaveFileStatus::Missing;
  /// The content when `status` is Ok.
  std::string bytes;
  /// Why it is not Ok, for log lines (e.g. "is a FIFO", "cannot be opened: Permission denied").
  std::string problem;
};

/// Opens without following a final link and without blocking on a FIFO, then checks with fstat that it is a
/// regular file of at most `maxBytes` before reading it.
SaveFileRead readSaveFile(const std::filesystem::path& path, std::size_t maxBytes = kMaxSaveFileBytes);

/// As readSaveFile, but a final link is followed (to a regular file only): for files a person names, such as
/// a play script, rather than files the game keeps.
SaveFileRead readInputFile(const std::filesystem::path& path, std::size_t maxBytes);

/// The bytes when readSaveFile says Ok; nothing otherwise.
std::optional<std::string> readWholeFile(const std::filesystem::path& path, std::size_t maxBytes = kMaxSaveFileBytes);

/// readSaveFile, except that anything there that is not Ok or Missing is logged and moved aside, so that the
/// next save neither reads nor writes through it nor buries the only copy of unreadable progress.
SaveFileRead readSaveFileOrMoveAside(const std::filesystem::path& path, Log& log,
                                     std::size_t maxBytes = kMaxSaveFileBytes);

/// Appends `bytes` to the regular file at `path`, creating it; a link, folder or FIFO there is moved aside
/// first and never written through. False (logged) when it cannot be appended to.
bool appendToSaveFile(const std::filesystem::path& path, std::string_view bytes, Log& log);

/// Moves a damaged file (or whatever stands at its name) aside as NAME.bad-TIMESTAMP (UTC, e.g.
/// 20261222T224600Z, plus a counter if taken) and logs it; false (logged) when it could not be moved.
bool moveAside(const std::filesystem::path& path, Log& log);

/// True when something of any kind (a dangling link too) stands at `path`.
bool somethingAt(const std::filesystem::path& path);

/// For fault tests: called with the name of each system call a save or a move aside is about to make
/// ("open", "write", "fsync", "close", "link", "rename", "unlink", "lstat"), so a test can stop the process
/// at any one of them, or make it fail: 0 lets the call go ahead, an errno value makes it fail with that
/// error unmade. Process-wide; nullptr (the default) turns it off.
using SystemCallObserver = int (*)(const char* call);
void setSystemCallObserver(SystemCallObserver observer);
/// The observer's answer for `call` (0 without one); for the store's own code.
int beforeSystemCall(const char* call);

/// Makes `call` through the observer: -1 with errno set when the observer fails it.
template <class Call>
auto guardedSystemCall(const char* name, Call call) -> decltype(call()) {
  if (const int error = beforeSystemCall(name)) {
    errno = error;
    return -1;
  }
  return call();
}

}  // namespace sb
