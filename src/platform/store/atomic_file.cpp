// Atomic replacement on POSIX calls: temp file, fsync, backup by hard link, rename, folder fsync.
#include "platform/store/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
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
    int rc = ::close(fd_);
    fd_ = -1;
    return rc;
  }

 private:
  int fd_;
};

/// Creates `temp` afresh with `bytes`; on failure removes it (if this call made it) and returns the step
/// and errno that failed.
bool writeTemp(const fs::path& temp, std::string_view bytes, bool sync, std::string& failure) {
  Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644));
  if (fd.get() < 0) {
    // Nothing of ours exists there (it may be a folder or a link someone else made): leave it alone.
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
    ssize_t n = ::write(fd.get(), data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail("could not write");
    }
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  if (sync && ::fsync(fd.get()) != 0) return fail("could not flush");
  if (fd.close() != 0) return fail("could not close");
  return true;
}

/// Points NAME.bak at the current content of `path` without a moment where NAME.bak is half written.
bool keepBackup(const fs::path& path, bool sync, std::string& failure) {
  fs::path bak = backupPath(path);
  fs::path bakTemp = withSuffix(bak, ".tmp");
  ::unlink(bakTemp.c_str());
  if (::link(path.c_str(), bakTemp.c_str()) != 0) {
    // Some file systems have no hard links: fall back to a copy.
    auto old = readWholeFile(path);
    if (!old) {
      failure = "could not read " + path.string() + ": " + errnoText(errno);
      return false;
    }
    if (!writeTemp(bakTemp, *old, sync, failure)) return false;
  }
  if (::rename(bakTemp.c_str(), bak.c_str()) != 0) {
    failure = "could not rename " + bakTemp.string() + ": " + errnoText(errno);
    ::unlink(bakTemp.c_str());
    return false;
  }
  // rename() between two links of one file succeeds without removing the source.
  ::unlink(bakTemp.c_str());
  return true;
}

bool syncFolder(const fs::path& folder) {
  Fd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return fd.get() >= 0 && ::fsync(fd.get()) == 0;
}

std::string utcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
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
  if (!writeTemp(temp, bytes, options.fsync, failure)) return reportFailure(failure);

  if (options.keepBackup) {
    struct stat old{};
    if (::lstat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
      std::string backupFailure;
      // The new content matters more than the extra copy: save on without it.
      if (!keepBackup(path, options.fsync, backupFailure))
        log.warning("store: could not keep a backup of " + path.string() + " (" + backupFailure + ")");
    }
  }

  if (::rename(temp.c_str(), path.c_str()) != 0) {
    int error = errno;
    ::unlink(temp.c_str());
    return reportFailure("could not rename " + temp.string() + ": " + errnoText(error));
  }
  // The new content is in place; only its durability across power loss is in doubt.
  if (options.fsync && !syncFolder(folderOf(path)))
    log.warning("store: saved " + path.string() + " but could not flush its folder: " + errnoText(errno));
  return true;
}

std::optional<std::string> readWholeFile(const fs::path& path) {
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) return std::nullopt;
  struct stat info{};
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(info.st_size));
  char chunk[65536];
  while (true) {
    ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (n == 0) break;
    bytes.append(chunk, static_cast<std::size_t>(n));
  }
  return bytes;
}

void moveAside(const fs::path& path, Log& log) {
  const fs::path base = withSuffix(path, ".bad-" + utcStamp());
  fs::path target = base;
  for (int counter = 2;; ++counter) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(target, ec))) break;
    target = withSuffix(base, "-" + std::to_string(counter));
  }
  if (::rename(path.c_str(), target.c_str()) != 0) {
    log.error("store: could not move damaged file " + path.string() + " aside: " + errnoText(errno));
    return;
  }
  log.warning("store: moved damaged file " + path.string() + " aside as " + target.filename().string());
}

}  // namespace sb
