// SDL2_ttf rendering of strings into GL textures.
#include "gl/text_cache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <filesystem>

#include "platform/core/log.h"

namespace gl {

namespace {
/// Frames a string may go undrawn before its texture is freed.
constexpr std::uint64_t kTextEvictFrames = 120;
/// Best-fit answers remembered at most, entries (cleared when full).
constexpr std::size_t kMaxFits = 4096;
}  // namespace

// An unknown name keeps the table's first entry, the UI font. The error code makes an unreadable
// path count as missing instead of throwing. If no listed path exists, kFontPath is returned
// unchecked, and opening it may still fail.
std::string fontFile(const std::string& name) {
  const FontFace* face = &kFontFaces[0];
  for (const FontFace& f : kFontFaces)
    if (name == f.name) face = &f;
  std::error_code ec;
  for (const char* path : face->paths)
    if (std::filesystem::exists(path, ec)) return path;
  return kFontPath;
}

// Starts SDL_ttf only if nobody has yet, and ownsTtf_ records that so the destructor stops only
// what was started here. After either failure ok_ stays false: get then returns null and bestFit
// hands back maxPixels.
TextCache::TextCache(sb::Log& log) {
  if (!TTF_WasInit()) {
    if (TTF_Init() != 0) {
      log.error(std::string("Text: cannot start SDL_ttf: ") + TTF_GetError());
      return;
    }
    ownsTtf_ = true;
  }
  TTF_Font* probe = TTF_OpenFont(kFontPath, 16);
  if (!probe) {
    log.error(std::string("Text: cannot open the font ") + kFontPath + ": " + TTF_GetError());
    return;
  }
  // Size -1 cannot clash with a real entry, since font clamps sizes to 4 or more; being in the map
  // also gets the probe closed by the destructor.
  fonts_[{"", -1}] = probe;  // kept open only to prove that a font can be read
  ok_ = true;
}

// The textures need the GL context still current, and the fonts must be closed before TTF_Quit.
TextCache::~TextCache() {
  for (auto& [k, e] : entries_) glDeleteTextures(1, &e.texture.id);
  for (auto& [s, f] : fonts_) TTF_CloseFont(f);
  if (ownsTtf_) TTF_Quit();
}

// Clamps before the lookup, so that requests for 400 and 500 pixels share one font. A failed
// opening is not stored and is tried again on the next call.
TTF_Font* TextCache::font(const std::string& name, int pixels) {
  pixels = std::clamp(pixels, kMinFontPixels, kMaxFontPixels);
  if (auto it = fonts_.find({name, pixels}); it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(fontFile(name).c_str(), pixels);
  if (f) fonts_[{name, pixels}] = f;
  return f;
}

// Normalises the arguments before building the key, so that requests with the same outcome share a
// texture. The returned pointer stays valid until endFrame evicts the entry, as map nodes do not
// move when others are added.
const TextTexture* TextCache::get(const std::string& text, int pixels, int wrapWidth, int align,
                                  const std::string& fontName, int outline) {
  if (!ok_ || text.empty()) return nullptr;
  pixels = std::clamp(pixels, kMinFontPixels, kMaxFontPixels);
  wrapWidth = std::max(wrapWidth, 0);
  outline = std::max(outline, 0);
  Key key{text, fontName, pixels, wrapWidth, align, outline};
  if (auto it = entries_.find(key); it != entries_.end()) {
    it->second.usedAt = frame_;
    return &it->second.texture;
  }
  TTF_Font* f = font(fontName, pixels);
  if (!f) return nullptr;
  TTF_SetFontWrappedAlign(f, align == 1 ? TTF_WRAPPED_ALIGN_CENTER : (align == 2 ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_LEFT));
  const SDL_Color white{255, 255, 255, 255};
  // The outline widens lines by twice its size; wrapping at the same glyphs needs the same extra room.
  TTF_SetFontOutline(f, outline);
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white,
                                                  static_cast<Uint32>(wrapWidth > 0 ? wrapWidth + 2 * outline : 0));
  // The font object is shared with other sizes of outline and with bestFit, which measures without
  // one, so the setting must not linger.
  TTF_SetFontOutline(f, 0);
  if (!s) return nullptr;
  // On a little-endian machine ABGR8888 lies in memory as R, G, B, A, the byte order the upload
  // below names.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(s);
  if (!rgba) return nullptr;
  Entry e;
  e.usedAt = frame_;
  e.texture.width = rgba->w;
  e.texture.height = rgba->h;
  glGenTextures(1, &e.texture.id);
  glBindTexture(GL_TEXTURE_2D, e.texture.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // SDL may pad its rows, so GL is told the true row length in pixels; it is reset afterwards, or
  // later uploads would be read skewed.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  SDL_FreeSurface(rgba);
  return &entries_.emplace(std::move(key), e).first->second.texture;
}

// Searches by halves for the largest size that passes the test, assuming that a size fits whenever
// a larger one does. The answer is remembered by text, font, limit and box, since each trial
// renders the whole text.
int TextCache::bestFit(const std::string& text, int maxPixels, int width, int height, const std::string& fontName) {
  if (!ok_ || text.empty() || width <= 0 || height <= 0) return maxPixels;
  auto key = std::make_tuple(text, fontName, maxPixels, width, height);
  if (auto it = fits_.find(key); it != fits_.end()) return it->second;
  auto fits = [&](int px) {
    TTF_Font* f = font(fontName, px);
    if (!f) return false;
    // A word split over two lines reads as two words: a size fits only where every word fits on a line.
    std::size_t start = 0;
    while (start < text.size()) {
      // The last word has no separator after it, so the end is capped at the text's length;
      // neighbouring separators give empty words, which are skipped.
      const std::size_t end = std::min(text.find_first_of(" \n", start), text.size());
      int w = 0, h = 0;
      if (end > start && TTF_SizeUTF8(f, text.substr(start, end - start).c_str(), &w, &h) == 0 && w > width)
        return false;
      start = end + 1;
    }
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                    static_cast<Uint32>(width));
    if (!s) return false;
    const bool ok = s->w <= width && s->h <= height;
    SDL_FreeSurface(s);
    return ok;
  };
  int lo = kMinFontPixels, hi = std::clamp(maxPixels, kMinFontPixels, kMaxFontPixels);
  while (lo < hi) {
    // Rounding up makes the loop end: with lo 4 and hi 5 the middle is 5, leading to lo 5 or hi 4,
    // whereas 4 would leave lo unchanged for ever. The minimum itself is never tested, so it is
    // returned even when the text does not fit.
    const int mid = (lo + hi + 1) / 2;
    if (fits(mid)) lo = mid;
    else hi = mid - 1;
  }
  if (fits_.size() >= kMaxFits) fits_.clear();
  fits_[key] = lo;
  return lo;
}

// Counts frames by its own calls, so it belongs once per frame, after drawing. A string last used
// at count 10 is kept at 130 and freed at 131.
void TextCache::endFrame() {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.usedAt > kTextEvictFrames) {
      glDeleteTextures(1, &it->second.texture.id);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace gl
