// Pictures as textures: PNG or JPEG bytes to a texture and a texture to PNG bytes.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/render/texture.h"

namespace sb {

/// Null when the bytes are not a picture or too large. Row 0 of the texture is the picture's bottom row.
std::shared_ptr<Texture> decodeTexture(std::span<const std::uint8_t> bytes, std::string name);
/// Empty when the texture has no pixels.
std::vector<std::uint8_t> encodeTexturePng(const Texture& texture);

}  // namespace sb
