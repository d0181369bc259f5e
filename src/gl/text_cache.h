// Rendered strings as textures (SDL2_ttf, DejaVu Sans), cached by string, size, wrap width and alignment.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "gl/gl.h"

struct _TTF_Font;

namespace sb {
class Log;
}

namespace gl {

/// The font every text uses.
inline constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
/// Font sizes are kept within this range, pixels.
inline constexpr int kMinFontPixels = 4, kMaxFontPixels = 400;

struct TextTexture {
  GLuint id = 0;
  int width = 0, height = 0;  ///< pixels; row 0 of the texture is the top of the text
};

class TextCache {
 public:
  /// Reports a missing font or SDL_ttf failure to `log` (only here).
  explicit TextCache(sb::Log& log);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  bool ok() const { return ok_; }
  /// White text, lines wrapped at wrapWidth pixels (0: no wrapping) and aligned 0 left, 1 centre, 2 right;
  /// null for empty text or without a font.
  const TextTexture* get(const std::string& text, int pixels, int wrapWidth, int align);
  /// The largest size up to maxPixels whose text fits in width x height pixels.
  int bestFit(const std::string& text, int maxPixels, int width, int height);
  /// Frees strings not drawn for a while.
  void endFrame();

 private:
  struct Entry {
    TextTexture texture;
    std::uint64_t usedAt = 0;
  };
  using Key = std::tuple<std::string, int, int, int>;
  _TTF_Font* font(int pixels);

  bool ok_ = false;
  bool ownsTtf_ = false;
  std::map<int, _TTF_Font*> fonts_;
  std::map<Key, Entry> entries_;
  std::map<std::tuple<std::string, int, int, int>, int> fits_;
  std::uint64_t frame_ = 0;
};

}  // namespace gl
