// Which picture file names taken from downloaded links may be written to the data folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Longest file name accepted, in bytes.
inline constexpr std::size_t kMaxPromoFileNameBytes = 128;

/// True for a plain file name: not empty, at most 128 bytes, no "/", "\\", "..", NUL or control characters,
/// no leading dot, ending in ".png" or ".jpg".
bool isPlainPictureFileName(std::string_view name);

/// The text after the link's last "/" when it is a plain picture file name; nothing otherwise.
std::optional<std::string> promoFileNameFromLink(std::string_view link);
