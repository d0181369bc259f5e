// The prefs file format: a versioned JSON object that keeps any key and text byte for byte.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/log.h"
#include "platform/store/prefs_value.h"

namespace sb {

/// Format version written to and required of the file.
inline constexpr int kPrefsFormatVersion = 1;
/// Largest prefs file read, in bytes; a store of ten thousand long keys is a few megabytes.
inline constexpr std::size_t kMaxPrefsBytes = std::size_t{64} << 20;
/// Deepest nesting accepted in the prefs file, in levels; the format itself uses three.
inline constexpr int kPrefsMaxDepth = 16;

/// The file text for `keys`, entries sorted by name so equal stores give equal files.
std::string encodePrefs(const PrefMap& keys);

struct DecodedPrefs {
  /// Empty when the file as a whole is unusable; `problem` then says why.
  std::optional<PrefMap> keys;
  std::string problem;
};

/// Reads a file made by encodePrefs. Entries of a wrong shape, or with a number out of range for their type,
/// are skipped and logged naming `source`; nesting past kPrefsMaxDepth spoils the whole file.
DecodedPrefs decodePrefs(std::string_view text, const std::string& source, Log& log);

}  // namespace sb
