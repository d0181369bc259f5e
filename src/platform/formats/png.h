// PNG encoding and PNG/JPEG decoding of 8-bit pictures.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace sb {

/// A decoded picture: rows top to bottom, `channels` bytes per pixel.
struct PixelImage {
  int width = 0, height = 0, channels = 4;
  std::vector<std::uint8_t> pixels;
};

/// Largest picture decodeImage accepts, in pixels; a forged header must not make it allocate gigabytes.
inline constexpr std::int64_t kMaxImagePixels = std::int64_t{1} << 26;

/// A PNG of `pixels` (1 to 4 channels, rows top to bottom); empty when the sizes do not agree.
std::vector<std::uint8_t> encodePng(int width, int height, int channels,
                                    std::span<const std::uint8_t> pixels);

/// A PNG or JPEG decoded to 4 channels (RGBA); nothing when the bytes are damaged or too large.
std::optional<PixelImage> decodeImage(std::span<const std::uint8_t> bytes);

}  // namespace sb
