// The data folder's location rules and creation.
#include "platform/store/data_folder.h"

#include <cstdlib>
#include <system_error>

namespace sb {
namespace {

namespace fs = std::filesystem;

/// An unset or empty variable counts as absent, as the base-directory rules say.
const char* envValue(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

}  // namespace

fs::path defaultDataFolder() {
  // A relative XDG_DATA_HOME is invalid and must be ignored.
  if (const char* xdg = envValue("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute())
    return fs::path(xdg) / "schoolbus";
  if (const char* home = envValue("HOME")) return fs::path(home) / ".local" / "share" / "schoolbus";
  std::error_code ec;
  fs::path here = fs::current_path(ec);
  return (ec ? fs::path(".") : here) / "schoolbus-data";
}

bool ensureFolder(const fs::path& folder, Log& log) {
  std::error_code ec;
  if (fs::is_directory(folder, ec)) return true;
  std::string why = "a file of that name is in the way";
  if (!fs::exists(fs::symlink_status(folder, ec))) {
    std::error_code createError;
    fs::create_directories(folder, createError);
    if (fs::is_directory(folder, ec)) return true;
    why = createError ? createError.message() : "it did not appear";
  }
  log.error("store: could not create data folder " + folder.string() + ": " + why);
  return false;
}

}  // namespace sb
