// Atomic replacement on POSIX calls: temp file, fsync, backup by hard link, rename, folder fsync.
#include "platform/store/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace sb {
namespace {

namespace fs = std::filesystem;

std::string errnoText(int error) { return std::generic_category().message(error); }

fs::path withSuffix(const fs::path& path, std::string_view suffix) {
  fs::path out = path;
  out += std::string(suffix);
  return out;
}

fs::path folderOf(const fs::path& path) {
  fs::path folder = path.parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

/// Closes the descriptor on every path out of a function.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  /// Closes now, reporting the error a deferred write may only show here (NFS, quota).
  int close() {
    const int injected = beforeSystemCall("close");
    // Closed for real even when a test fails the call, so that the failure leaks no descriptor.
    int rc = ::close(fd_);
    fd_ = -1;
    if (injected != 0) {
      errno = injected;
      return -1;
    }
    return rc;
  }

 private:
  int fd_;
};

/// Makes room at a name only this writer uses: a leftover of an interrupted save, of any kind, is removed;
/// a folder (which may hold someone's files) is moved aside instead.
bool clearLeftover(const fs::path& name, Log& log, std::string& failure) {
  struct stat info{};
  if (guardedSystemCall("lstat", [&] { return ::lstat(name.c_str(), &info); }) != 0) return true;
  if (S_ISDIR(info.st_mode)) {
    if (moveAside(name, log)) return true;
    failure = "a folder is in the way at " + name.string();
    return false;
  }
  if (guardedSystemCall("unlink", [&] { return ::unlink(name.c_str()); }) == 0 || errno == ENOENT) {
    log.info("store: cleared the leftover " + name.filename().string());
    return true;
  }
  failure = "could not clear the leftover " + name.string() + ": " + errnoText(errno);
  return false;
}

/// Moves aside whatever stands at a name that must hold a regular file, so nothing writes through it.
bool keepOnlyRegular(const fs::path& name, Log& log, std::string& failure) {
  struct stat info{};
  if (guardedSystemCall("lstat", [&] { return ::lstat(name.c_str(), &info); }) != 0 || S_ISREG(info.st_mode))
    return true;
  log.error("store: " + name.string() + " is not a regular file; it is moved aside");
  if (moveAside(name, log)) return true;
  failure = "could not move " + name.string() + " out of the way";
  return false;
}

/// Creates `temp` afresh with `bytes`; on failure removes it (if this call made it) and returns the step
/// and errno that failed.
bool writeTemp(const fs::path& temp, std::string_view bytes, bool sync, std::string& failure) {
  Fd fd(guardedSystemCall(
      "open", [&] { return ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644); }));
  if (fd.get() < 0) {
    // Nothing of ours exists there (something made it since it was cleared): leave it alone.
    failure = "could not create " + temp.string() + ": " + errnoText(errno);
    return false;
  }
  auto fail = [&](std::string_view step) {
    failure = std::string(step) + " " + temp.string() + ": " + errnoText(errno);
    ::unlink(temp.c_str());
    return false;
  };
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = guardedSystemCall("write", [&] { return ::write(fd.get(), data, left); });
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail("could not write");
    }
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  if (sync && guardedSystemCall("fsync", [&] { return ::fsync(fd.get()); }) != 0) return fail("could not flush");
  if (fd.close() != 0) return fail("could not close");
  return true;
}

/// Points NAME.bak at the current content of `path` without a moment where NAME.bak is half written.
bool keepBackup(const fs::path& path, bool sync, Log& log, std::string& failure) {
  fs::path bak = backupPath(path);
  fs::path bakTemp = withSuffix(bak, ".tmp");
  if (!clearLeftover(bakTemp, log, failure) || !keepOnlyRegular(bak, log, failure)) return false;
  if (guardedSystemCall("link", [&] { return ::link(path.c_str(), bakTemp.c_str()); }) != 0) {
    // Some file systems have no hard links: fall back to a copy.
    auto old = readWholeFile(path);
    if (!old) {
      failure = "could not read " + path.string() + ": " + errnoText(errno);
      return false;
    }
    if (!writeTemp(bakTemp, *old, sync, failure)) return false;
  }
  if (guardedSystemCall("rename", [&] { return ::rename(bakTemp.c_str(), bak.c_str()); }) != 0) {
    failure = "could not rename " + bakTemp.string() + ": " + errnoText(errno);
    ::unlink(bakTemp.c_str());
    return false;
  }
  // rename() between two links of one file succeeds without removing the source.
  guardedSystemCall("unlink", [&] { return ::unlink(bakTemp.c_str()); });
  return true;
}

bool syncFolder(const fs::path& folder) {
  Fd fd(guardedSystemCall("open", [&] { return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }));
  return fd.get() >= 0 && guardedSystemCall("fsync", [&] { return ::fsync(fd.get()); }) == 0;
}

}  // namespace

fs::path atomicTempPath(const fs::path& path) { return withSuffix(path, ".tmp"); }
fs::path backupPath(const fs::path& path) { return withSuffix(path, ".bak"); }

bool writeFileAtomically(const fs::path& path, std::string_view bytes, Log& log, AtomicWriteOptions options) {
  const fs::path temp = atomicTempPath(path);
  auto reportFailure = [&](const std::string& failure) {
    log.error("store: could not save " + path.string() + " (" + failure + "); the previous file is kept");
    return false;
  };
  std::string failure;
  if (!clearLeftover(temp, log, failure) || !keepOnlyRegular(path, log, failure)) return reportFailure(failure);
  if (!writeTemp(temp, bytes, options.fsync, failure)) return reportFailure(failure);

  if (options.keepBackup) {
    struct stat old{};
    if (guardedSystemCall("lstat", [&] { return ::lstat(path.c_str(), &old); }) == 0 && S_ISREG(old.st_mode)) {
      std::string backupFailure;
      // The new content matters more than the extra copy: save on without it.
      if (!keepBackup(path, options.fsync, log, backupFailure))
        log.warning("store: could not keep a backup of " + path.string() + " (" + backupFailure + ")");
    }
  }

  if (guardedSystemCall("rename", [&] { return ::rename(temp.c_str(), path.c_str()); }) != 0) {
    int error = errno;
    ::unlink(temp.c_str());
    return reportFailure("could not rename " + temp.string() + ": " + errnoText(error));
  }
  // The new content is in place; only its durability across power loss is in doubt.
  if (options.fsync && !syncFolder(folderOf(path)))
    log.warning("store: saved " + path.string() + " but could not flush its folder: " + errnoText(errno));
  return true;
}

}  // namespace sb
