// Between the picture formats (rows top to bottom) and textures (rows bottom to top).
#include "platform/sdk/texture_codec.h"

#include <algorithm>

#include "platform/formats/png.h"

namespace sb {
namespace {

// Converts between encoded pictures and textures, whose rows run in opposite directions. Both ways
// pass through flipRows(), which is its own inverse: with height 3, row 0 goes to row 2 and row 1
// stays. It assumes four bytes per pixel and a buffer of width * height * 4 bytes, since the copy
// is not checked against the buffer's size.
std::vector<std::uint8_t> flipRows(const std::vector<std::uint8_t>& rgba, int width, int height) {
  std::vector<std::uint8_t> out(rgba.size());
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  for (int y = 0; y < height; ++y)
    std::copy_n(rgba.begin() + static_cast<std::ptrdiff_t>(row * y), row,
                out.begin() + static_cast<std::ptrdiff_t>(row * (height - 1 - y)));
  return out;
}

}  // namespace

std::shared_ptr<Texture> decodeTexture(std::span<const std::uint8_t> bytes, std::string name) {
  auto image = decodeImage(bytes);
  // Other channel counts are refused because flipRows() steps through rows of four bytes per
  // pixel.
  if (!image || image->channels != 4 || image->width < 1 || image->height < 1) return nullptr;
  auto texture = std::make_shared<Texture>(std::move(name), image->width, image->height);
  if (!texture->setPixels(flipRows(image->pixels, image->width, image->height))) return nullptr;
  return texture;
}

std::vector<std::uint8_t> encodeTexturePng(const Texture& texture) {
  if (!texture.hasPixels()) return {};
  const auto rows = flipRows(texture.pixels(), texture.width(), texture.height());
  return encodePng(texture.width(), texture.height(), 4, rows);
}

}  // namespace sb
