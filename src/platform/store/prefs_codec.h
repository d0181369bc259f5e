// The prefs file format: a versioned JSON object that keeps any key and text byte for byte.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/log.h"
#include "platform/store/prefs_value.h"

namespace sb {

/// Format version written to and required of the file.
inline constexpr int kPrefsFormatVersion = 1;

/// The file text for `keys`, entries sorted by name so equal stores give equal files.
std::string encodePrefs(const PrefMap& keys);

struct DecodedPrefs {
  /// Empty when the file as a whole is unusable; `problem` then says why.
  std::optional<PrefMap> keys;
  std::string problem;
};

/// Reads a file made by encodePrefs. Entries of a wrong shape are skipped and logged naming `source`.
DecodedPrefs decodePrefs(std::string_view text, const std::string& source, Log& log);

}  // namespace sb
