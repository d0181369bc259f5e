// The walking-surface cache file: a built surface kept on disk under the hash of what it was built from.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sb {

/// Bytes of a cache file: a magic line, the key, the tile's length and checksum, then the tile.
std::string encodeNavCache(std::uint64_t key, std::string_view tile);
/// The tile a cache file holds for `key`; nothing (and the reason in `why`) when the file is short,
/// damaged, of another format or built from other geometry or settings.
std::optional<std::string> decodeNavCache(std::string_view file, std::uint64_t key, std::string& why);
/// The file name a surface with `key` is kept under.
std::filesystem::path navCacheFile(const std::filesystem::path& folder, std::uint64_t key);

}  // namespace sb
