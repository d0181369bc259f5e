// The save inspector: every persisted key and every level progress file of a data folder, as JSON.
#pragma once

#include <filesystem>
#include <ostream>

namespace app {

/// Reads the files directly and changes none of them (a damaged file stays where it is). Returns 0 when
/// every file present reads, 1 when the folder does not exist, 2 when some file is damaged.
int runSaveInspector(const std::filesystem::path& dataDir, std::ostream& out);

}  // namespace app
