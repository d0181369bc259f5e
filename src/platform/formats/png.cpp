// Pictures through stb; the library's implementation lives in libstb, never in this file.
#include "platform/formats/png.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <climits>
#include <cstring>
#include <memory>

namespace sb {
namespace {

// Wraps stb so that callers deal in vectors and optionals and see neither its buffers nor its
// return codes. Encoding gathers the output through this callback, which adds each piece to the
// vector passed as `context`. Decoding checks the size in the image header before any pixels are
// unpacked.
void appendTo(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<std::uint8_t> encodePng(int width, int height, int channels,
                                    std::span<const std::uint8_t> pixels) {
  std::vector<std::uint8_t> out;
  if (width <= 0 || height <= 0 || channels < 1 || channels > 4) return out;
  const auto stride = std::int64_t{width} * channels;
  // The stride is bounded first, which keeps stride * height within 64 bits.
  if (stride > INT_MAX || static_cast<std::uint64_t>(stride * height) != pixels.size()) return out;
  if (stbi_write_png_to_func(appendTo, &out, width, height, channels, pixels.data(),
                             static_cast<int>(stride)) == 0)
    out.clear();
  return out;
}

std::optional<PixelImage> decodeImage(std::span<const std::uint8_t> bytes) {
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
  const int length = static_cast<int>(bytes.size());
  int width = 0, height = 0, fileChannels = 0;
  if (stbi_info_from_memory(bytes.data(), length, &width, &height, &fileChannels) == 0) return std::nullopt;
  // The product is taken in 64 bits. 8192 x 8192 is exactly 1 << 26 and passes; one more row does
  // not.
  if (width <= 0 || height <= 0 || std::int64_t{width} * height > kMaxImagePixels) return std::nullopt;

  constexpr int kChannels = 4;
  // Owns stb's buffer, so it is freed on each way out. `fileChannels` describes the file; the
  // buffer has kChannels per pixel.
  std::unique_ptr<stbi_uc, void (*)(void*)> data(
      stbi_load_from_memory(bytes.data(), length, &width, &height, &fileChannels, kChannels),
      stbi_image_free);
  if (!data) return std::nullopt;
  PixelImage image;
  image.width = width;
  image.height = height;
  image.channels = kChannels;
  image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kChannels);
  std::memcpy(image.pixels.data(), data.get(), image.pixels.size());
  return image;
}

}  // namespace sb
