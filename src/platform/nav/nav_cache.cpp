// Encoding and checking of walking-surface cache files.
#include "platform/nav/nav_cache.h"

#include <fmt/format.h>

#include <cstring>

namespace sb {

namespace {

constexpr char kMagic[8] = {'S', 'B', 'N', 'A', 'V', 'C', '1', '\n'};
// 32 bytes in all, so the numbers start at offsets 8, 16 and 24, which decodeNavCache() reads by
// position.
constexpr std::size_t kHeader = sizeof kMagic + 8 + 8 + 8;  // magic, key, length, checksum

std::uint64_t fnv(std::string_view bytes) {
  std::uint64_t h = 1469598103934665603ULL;
  // The unsigned type matters: a negative char would widen with its upper bits set and change the
  // hash.
  for (unsigned char b : bytes) h = (h ^ b) * 1099511628211ULL;
  return h;
}

// Lowest byte first on every machine: 0x0102 is written as 02 01 and six zeros.
void put(std::string& out, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xffu));
}

// Reverses put(). The caller must make sure that eight bytes exist from `at` on.
std::uint64_t get(std::string_view in, std::size_t at) {
  std::uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(in[at + static_cast<std::size_t>(i)]);
  return v;
}

}  // namespace

std::string encodeNavCache(std::uint64_t key, std::string_view tile) {
  std::string out(kMagic, sizeof kMagic);
  put(out, key);
  put(out, tile.size());
  put(out, fnv(tile));
  out.append(tile);
  return out;
}

std::optional<std::string> decodeNavCache(std::string_view file, std::uint64_t key, std::string& why) {
  // Has to come first, since the checks below read up to byte 31.
  if (file.size() < kHeader) {
    why = fmt::format("{} bytes, shorter than its header", file.size());
    return std::nullopt;
  }
  if (std::memcmp(file.data(), kMagic, sizeof kMagic) != 0) {
    why = "not a walking-surface cache of this format";
    return std::nullopt;
  }
  if (get(file, 8) != key) {
    why = "built from other geometry or settings";
    return std::nullopt;
  }
  const std::uint64_t length = get(file, 16);
  // Must match exactly, so both a truncated file and one with extra bytes at the end are refused.
  if (length != file.size() - kHeader) {
    why = fmt::format("{} bytes of surface where the header says {}", file.size() - kHeader, length);
    return std::nullopt;
  }
  const std::string_view tile = file.substr(kHeader);
  if (fnv(tile) != get(file, 24)) {
    why = "its checksum does not match";
    return std::nullopt;
  }
  return std::string(tile);
}

// Only forms the path. The key is padded to sixteen hex digits: 255 gives
// walking-00000000000000ff.navcache.
std::filesystem::path navCacheFile(const std::filesystem::path& folder, std::uint64_t key) {
  return folder / fmt::format("walking-{:016x}.navcache", key);
}

}  // namespace sb
