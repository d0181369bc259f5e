// SDL2_ttf rendering of strings into GL textures.
#include "gl/text_cache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>

#include "platform/core/log.h"

namespace gl {

namespace {
/// Frames a string may go undrawn before its texture is freed.
constexpr std::uint64_t kTextEvictFrames = 120;
/// Best-fit answers remembered at most, entries (cleared when full).
constexpr std::size_t kMaxFits = 4096;
}  // namespace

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
  fonts_[16] = probe;
  ok_ = true;
}

TextCache::~TextCache() {
  for (auto& [k, e] : entries_) glDeleteTextures(1, &e.texture.id);
  for (auto& [s, f] : fonts_) TTF_CloseFont(f);
  if (ownsTtf_) TTF_Quit();
}

TTF_Font* TextCache::font(int pixels) {
  pixels = std::clamp(pixels, kMinFontPixels, kMaxFontPixels);
  if (auto it = fonts_.find(pixels); it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(kFontPath, pixels);
  if (f) fonts_[pixels] = f;
  return f;
}

const TextTexture* TextCache::get(const std::string& text, int pixels, int wrapWidth, int align) {
  if (!ok_ || text.empty()) return nullptr;
  pixels = std::clamp(pixels, kMinFontPixels, kMaxFontPixels);
  wrapWidth = std::max(wrapWidth, 0);
  Key key{text, pixels, wrapWidth, align};
  if (auto it = entries_.find(key); it != entries_.end()) {
    it->second.usedAt = frame_;
    return &it->second.texture;
  }
  TTF_Font* f = font(pixels);
  if (!f) return nullptr;
  TTF_SetFontWrappedAlign(f, align == 1 ? TTF_WRAPPED_ALIGN_CENTER : (align == 2 ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_LEFT));
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, static_cast<Uint32>(wrapWidth));
  if (!s) return nullptr;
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

int TextCache::bestFit(const std::string& text, int maxPixels, int width, int height) {
  if (!ok_ || text.empty() || width <= 0 || height <= 0) return maxPixels;
  auto key = std::make_tuple(text, maxPixels, width, height);
  if (auto it = fits_.find(key); it != fits_.end()) return it->second;
  auto fits = [&](int px) {
    TTF_Font* f = font(px);
    if (!f) return false;
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                    static_cast<Uint32>(width));
    if (!s) return false;
    const bool ok = s->w <= width && s->h <= height;
    SDL_FreeSurface(s);
    return ok;
  };
  int lo = kMinFontPixels, hi = std::clamp(maxPixels, kMinFontPixels, kMaxFontPixels);
  while (lo < hi) {
    const int mid = (lo + hi + 1) / 2;
    if (fits(mid)) lo = mid;
    else hi = mid - 1;
  }
  if (fits_.size() >= kMaxFits) fits_.clear();
  fits_[key] = lo;
  return lo;
}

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
