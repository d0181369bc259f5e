// Rendered strings as textures (SDL2_ttf), cached by string, font, size, outline, wrap width and alignment.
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

/// The fallback font, always installed: it has every glyph the others lack.
inline constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
/// A text's font by name: the first file of its list that exists. "" is the UI font, "bold" the
/// headings' and "icons" the icon font, whose glyphs sit in the private-use range.
struct FontFace {
  const char* name;
  const char* paths[2];
};
inline constexpr FontFace kFontFaces[] = {
    {"", {"/usr/share/fonts/truetype/lato/Lato-Semibold.ttf", kFontPath}},
    {"bold", {"/usr/share/fonts/truetype/lato/Lato-Black.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"}},
    {"icons", {"/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf", kFontPath}},
};
/// The file a font name resolves to on this machine (unknown names get the UI font).
std::string fontFile(const std::string& name);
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
  /// with `outline` pixels, the outline's shape alone (outline pixels larger on every side). Null for
  /// empty text or without a font.
  const TextTexture* get(const std::string& text, int pixels, int wrapWidth, int align,
                         const std::string& fontName = "", int outline = 0);
  /// The largest size up to maxPixels whose text fits in width x height pixels.
  int bestFit(const std::string& text, int maxPixels, int width, int height, const std::string& fontName = "");
  /// Frees strings not drawn for a while.
  void endFrame();

 private:
  struct Entry {
    TextTexture texture;
    std::uint64_t usedAt = 0;
  };
  using Key = std::tuple<std::string, std::string, int, int, int, int>;
  _TTF_Font* font(const std::string& name, int pixels);

  bool ok_ = false;
  bool ownsTtf_ = false;
  std::map<std::pair<std::string, int>, _TTF_Font*> fonts_;
  std::map<Key, Entry> entries_;
  std::map<std::tuple<std::string, std::string, int, int, int>, int> fits_;
  std::uint64_t frame_ = 0;
};

}  // namespace gl
