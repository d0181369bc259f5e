// Draws the UI canvases over the world: images, texts, widgets, clipping and canvas-group fading.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "gl/gl.h"
#include "gl/gpu_cache.h"
#include "gl/text_cache.h"
#include "platform/math/color.h"
#include "platform/math/rect.h"
#include "platform/math/vector.h"
#include "platform/ui/text.h"

namespace sb {
class Button;
class Canvas;
class Engine;
class Image;
class Object;
class UiStyle;
}  // namespace sb

namespace gl {

/// Tint of a button's graphics while pressed.
inline constexpr sb::Color kPressedTint{0.78f, 0.78f, 0.78f, 1};
/// Tint of a button's graphics while it cannot be pressed (greyed and half transparent).
inline constexpr sb::Color kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};
/// Caret blink period of a focused input field, seconds.
inline constexpr double kCaretBlinkSeconds = 1.06;
/// Caret width, pixels.
inline constexpr float kCaretWidth = 2;

/// Root canvases in draw order: sorting order, then creation order (the reverse of the UI raycast).
std::vector<sb::Canvas*> canvasesInDrawOrder(sb::Engine& engine);

class UiRenderer {
 public:
  UiRenderer(TextureCache& textures, TextCache& texts) : textures_(textures), texts_(texts) {}
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  bool init(std::string& error);

  /// Starts 2D drawing over a framebuffer of this many pixels.
  void begin(int width, int height);
  void end();
  /// Every shown canvas, in draw order.
  void drawCanvases(sb::Engine& engine);

  struct Vertex {
    float x, y, u, v, r, g, b, a;
  };
  void triangles(const std::vector<Vertex>& vertices, GLuint texture);
  /// A rectangle in screen pixels (bottom-left origin), textured over uv.
  void rect(const sb::Rect& r, sb::Color color, GLuint texture = 0, const sb::Rect& uv = {0, 0, 1, 1});
  /// Text in the rect; returns the rectangle actually covered (empty when nothing was drawn).
  sb::Rect text(const std::string& s, const sb::Rect& r, int pixels, sb::TextAnchor anchor, sb::Color color);
  /// Restricts drawing to r (screen pixels); nullopt draws everywhere.
  void setClip(const std::optional<sb::Rect>& r);
  /// Draw calls since begin(): consecutive triangles with one texture and one clip go as one.
  int drawCalls() const { return drawCalls_; }
  /// Where each text of the last frame drew its glyphs (screen pixels).
  const std::unordered_map<const sb::Text*, sb::Rect>& drawnTexts() const { return drawnText_; }
  /// The pixel size a text draws at in its box under a UI scale and the player's text scale.
  int textPixels(const sb::Text& t, const sb::Rect& box, float uiScale);

 private:
  // The theme's drawing (ui_theme_draw.cpp).
  void makeThemeTextures();
  /// A rounded rectangle, `radius` pixels at the corners, lighter at the top by `gradient`.
  void roundedRect(const sb::Rect& r, float radius, sb::Color color, float gradient = 0);
  /// Shadow, border and face of a plain-colour image with a style.
  void drawStyledImage(const sb::Rect& r, const sb::UiStyle& style, float scale, sb::Color c);
  /// A style's glyph shadow and outline, drawn before the text itself.
  void drawTextDecor(const sb::Text& t, const sb::UiStyle& style, const sb::Rect& r, int pixels, float scale, float alpha);
  /// The hover and press look of a button: how much its colours lighten (negative darkens) and sink.
  void buttonLook(const sb::Button& b, const sb::UiStyle* style, float scale);

  void drawObject(sb::Engine& engine, sb::Object& o, std::optional<sb::Rect> clip);
  void drawImage(sb::Engine& engine, const sb::Image& image, sb::Color tint);
  void drawText(const sb::Text& t, sb::Color tint);

  TextureCache& textures_;
  TextCache& texts_;
  GLuint program_ = 0;
  GLint screenLoc_ = -1, texLoc_ = -1;
  int width_ = 1, height_ = 1;
  DynamicBuffer buffer_;
  std::unordered_map<const sb::Text*, sb::Rect> drawnText_;
  double now_ = 0;
  int drawCalls_ = 0;
  /// Sends the batched triangles (one texture, one clip) as one draw call.
  void flush();
  /// The theme's masks side by side: the rounded corner's disc on the left, the shadow's falloff on the right.
  GLuint themeAtlas_ = 0;
  /// Where the atlas is solid white (the disc's middle): plain colour draws from there.
  static constexpr float kAtlasSolidU = 0.25f, kAtlasSolidV = 0.5f;
  std::vector<Vertex> pending_;
  GLuint pendingTexture_ = 0;
  std::optional<sb::Rect> clip_;
  bool clipKnown_ = false;
  /// Pixels every vertex moves by (a pressed button's face sinking, with its children).
  sb::Vector2 offset_;
  /// Share by which the current object's images lighten (negative: darken).
  float lighten_ = 0;
};

}  // namespace gl
