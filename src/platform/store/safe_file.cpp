// Save-file reads that refuse links, folders, FIFOs and huge files, and the quarantine that goes with them.
#include "platform/store/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <system_error>

namespace sb {
namespace {

namespace fs = std::filesystem;

// Read without a lock on every guarded call, so it must not be changed while another thread is
// saving.
SystemCallObserver gObserver = nullptr;

std::string errnoText(int error) { return std::generic_category().message(error); }

const char* kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "is a folder";
  if (S_ISLNK(mode)) return "is a symbolic link";
  if (S_ISFIFO(mode)) return "is a FIFO";
  if (S_ISSOCK(mode)) return "is a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device";
  return "is not a regular file";
}

// Uses gmtime_r with its own buffer, so threads do not share a result. The form has no colons or
// spaces, and it sorts by time as plain text.
std::string utcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

SaveFileRead failed(SaveFileStatus status, std::string problem) {
  SaveFileRead out;
  out.status = status;
  out.problem = std::move(problem);
  return out;
}

}  // namespace

void setSystemCallObserver(SystemCallObserver observer) { gObserver = observer; }
int beforeSystemCall(const char* call) { return gObserver ? gObserver(call) : 0; }

bool somethingAt(const fs::path& path) {
  struct stat info{};
  return ::lstat(path.c_str(), &info) == 0;
}

namespace {

// Opens first and then examines the descriptor, not the path, so the kind and size checked belong
// to the very file being read even if the name is switched meanwhile.
SaveFileRead readRegular(const fs::path& path, std::size_t maxBytes, bool followLinks) {
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer for ever.
  const int fd = ::open(path.c_str(), O_RDONLY | (followLinks ? 0 : O_NOFOLLOW) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    // Kept at once, because the lstat below may overwrite errno.
    const int error = errno;
    // ENOTDIR means a parent in the path is not a folder, so nothing can exist at this name;
    // readSaveFileOrMoveAside then leaves it alone.
    if (error == ENOENT || error == ENOTDIR) return failed(SaveFileStatus::Missing, "is missing");
    if (error == ELOOP) return failed(SaveFileStatus::NotAFile, "is a symbolic link");
    // Some kinds, such as sockets, already fail to open; looking at the path names the kind
    // instead of giving a bare system error.
    struct stat info{};
    if (::lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
      return failed(SaveFileStatus::NotAFile, kindOf(info.st_mode));
    return failed(SaveFileStatus::Unreadable, "cannot be opened: " + errnoText(error));
  }
  // Closes the descriptor on every return below, the failures included.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat info{};
  if (::fstat(fd, &info) != 0) return failed(SaveFileStatus::Unreadable, "cannot be examined: " + errnoText(errno));
  // A folder or a FIFO can be opened for reading, so the kind still has to be tested after a
  // successful open.
  if (!S_ISREG(info.st_mode)) return failed(SaveFileStatus::NotAFile, kindOf(info.st_mode));
  // Comes before the reserve, so a huge file costs no memory. The negative test goes first because
  // the cast would turn such a size into an enormous one.
  if (info.st_size < 0 || static_cast<std::uintmax_t>(info.st_size) > maxBytes)
    return failed(SaveFileStatus::TooLarge,
                  "is " + std::to_string(info.st_size) + " bytes, more than " + std::to_string(maxBytes));
  SaveFileRead out;
  out.bytes.reserve(static_cast<std::size_t>(info.st_size));
  char chunk[65536];
  // Reads until end of file rather than for st_size bytes, so a file that shrinks or grows within
  // the limit is taken as it stands.
  while (true) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return failed(SaveFileStatus::Unreadable, "cannot be read: " + errnoText(errno));
    }
    if (n == 0) break;
    // The file may grow while it is read: the limit holds for what is read, not only for what fstat said.
    if (out.bytes.size() + static_cast<std::size_t>(n) > maxBytes)
      return failed(SaveFileStatus::TooLarge, "grew past " + std::to_string(maxBytes) + " bytes while read");
    out.bytes.append(chunk, static_cast<std::size_t>(n));
  }
  out.status = SaveFileStatus::Ok;
  return out;
}

}  // namespace

SaveFileRead readSaveFile(const fs::path& path, std::size_t maxBytes) { return readRegular(path, maxBytes, false); }
SaveFileRead readInputFile(const fs::path& path, std::size_t maxBytes) { return readRegular(path, maxBytes, true); }

std::optional<std::string> readWholeFile(const fs::path& path, std::size_t maxBytes) {
  SaveFileRead read = readSaveFile(path, maxBytes);
  if (read.status != SaveFileStatus::Ok) return std::nullopt;
  // The explicit move matters: returning a member by name would copy the whole content.
  return std::move(read.bytes);
}

// The caller gets the status of the read whether or not the move worked, so TooLarge or NotAFile
// does not say that the name is now free. A missing file is normal and is not logged.
SaveFileRead readSaveFileOrMoveAside(const fs::path& path, Log& log, std::size_t maxBytes) {
  SaveFileRead read = readSaveFile(path, maxBytes);
  if (read.status == SaveFileStatus::Ok || read.status == SaveFileStatus::Missing) return read;
  log.error("store: " + path.string() + " " + read.problem + "; it is not read");
  moveAside(path, log);
  return read;
}

bool appendToSaveFile(const fs::path& path, std::string_view bytes, Log& log) {
  // The second round happens only after a successful moveAside, to create the fresh file; a second
  // odd thing at the name ends in failure instead of another move.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int fd = guardedSystemCall("open", [&] {
      return ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
                    0644);
    });
    struct stat info{};
    const bool regular = fd >= 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (fd >= 0 && !regular) ::close(fd);
    if (!regular) {
      // Saved before lstat can change it; the permission test and the log line both need it.
      const int error = errno;
      struct stat there{};
      // A link, FIFO or folder, or a file this user may not write: kept aside, and a fresh file started.
      const bool odd = ::lstat(path.c_str(), &there) == 0 && (!S_ISREG(there.st_mode) || error == EACCES || error == EPERM);
      if (attempt == 0 && odd) {
        log.error("store: " + path.string() + " " + (S_ISREG(there.st_mode) ? "cannot be written to" : kindOf(there.st_mode)) +
                  "; it is moved aside");
        if (moveAside(path, log)) continue;
      }
      log.error("store: cannot append to " + path.string() + ": " + (fd >= 0 ? "not a regular file" : errnoText(error)));
      return false;
    }
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    // write may take fewer bytes than asked: of 100 bytes it may take 60, after which `data` moves
    // on 60 and 40 are left. On a failure part way through, the bytes already written stay in the
    // file.
    while (left > 0) {
      const ssize_t n = guardedSystemCall("write", [&] { return ::write(fd, data, left); });
      if (n < 0) {
        if (errno == EINTR) continue;
        log.error("store: cannot append to " + path.string() + ": " + errnoText(errno));
        ::close(fd);
        return false;
      }
      data += n;
      left -= static_cast<std::size_t>(n);
    }
    ::close(fd);
    return true;
  }
  return false;
}

bool moveAside(const fs::path& path, Log& log) {
  fs::path base = path;
  base += ".bad-" + utcStamp();
  fs::path target = base;
  // rename would replace whatever has the target name, so a free one is looked for first:
  // NAME.bad-STAMP, then the same with -2, -3 and so on. Each try starts from `base`, so the
  // counters do not pile up.
  for (int counter = 2; somethingAt(target); ++counter) {
    target = base;
    target += "-" + std::to_string(counter);
  }
  // rename acts on a symbolic link itself, not on what it points to, and the target lies in the
  // same folder, so no content is copied.
  if (guardedSystemCall("rename", [&] { return ::rename(path.c_str(), target.c_str()); }) != 0) {
    log.error("store: could not move damaged file " + path.string() + " aside: " + errnoText(errno));
    return false;
  }
  log.warning("store: moved damaged file " + path.string() + " aside as " + target.filename().string());
  return true;
}

}  // namespace sb
