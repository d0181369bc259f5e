// Where the game keeps its saved files.
#pragma once

#include <filesystem>

#include "platform/core/log.h"

namespace sb {

/// $XDG_DATA_HOME/schoolbus, else ~/.local/share/schoolbus; with no home at all, ./schoolbus-data.
std::filesystem::path defaultDataFolder();

/// Creates the folder and its parents if needed; false (logged) when it cannot exist as a folder.
bool ensureFolder(const std::filesystem::path& folder, Log& log);

}  // namespace sb
