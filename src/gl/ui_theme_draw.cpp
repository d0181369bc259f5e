// The theme's look in the UI renderer: rounded faces, soft shadows, borders, glyph outlines and button states.
#include <algorithm>
#include <cmath>
#include <vector>

#include "gl/ui_geometry.h"
#include "gl/ui_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_style.h"

namespace gl {

namespace {
/// Texels from the centre of the theme's masks to their edge: the corner shape's resolution.
constexpr int kMaskRadius = 32;
/// Share of a shadow's softness by which it spreads past the element on every side.
constexpr float kShadowSpread = 0.6f;
/// Face alpha (0..1) from which a face is solid enough to cast its shadow.
constexpr float kOpaqueEnough = 0.9f;

/// The two halves' places in the atlas (u from, width; v spans the whole height), each kept half a texel
/// clear of the other: filtering across the seam would draw the disc's edge as a line along a shadow.
constexpr float kHalfTexel = 0.5f / (4 * kMaskRadius);
const sb::Rect kRoundUv{0, 0, 0.5f - kHalfTexel, 1}, kShadowUv{0.5f + kHalfTexel, 0, 0.5f - kHalfTexel, 1};

GLuint alphaTexture(const std::vector<std::uint8_t>& alpha, int width, int height) {
  std::vector<std::uint8_t> rgba(alpha.size() * 4, 255);
  for (std::size_t i = 0; i < alpha.size(); ++i) rgba[i * 4 + 3] = alpha[i];
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return id;
}

sb::Rect grow(const sb::Rect& r, float by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

}  // namespace

void UiRenderer::makeThemeTextures() {
  constexpr int n = kMaskRadius, size = 2 * n;
  std::vector<std::uint8_t> atlas(2 * size * size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - n, dy = static_cast<float>(y) + 0.5f - n;
      const float d = std::sqrt(dx * dx + dy * dy);
      // One texel of anti-aliased edge; the quarter circles become the corners when sliced.
      atlas[y * 2 * size + x] = static_cast<std::uint8_t>(std::clamp(n - d + 0.5f, 0.f, 1.f) * 255);
      const float u = std::clamp(d / n, 0.f, 1.f);
      const float s = 1 - u * u * (3 - 2 * u);
      atlas[y * 2 * size + size + x] = static_cast<std::uint8_t>(std::clamp(s, 0.f, 1.f) * 255);
    }
  themeAtlas_ = alphaTexture(atlas, 2 * size, size);
}

void UiRenderer::roundedRect(const sb::Rect& r, float radius, sb::Color c, float gradient) {
  if (r.width <= 0 || r.height <= 0 || c.a <= 0) return;
  const sb::Color top{c.r + (1 - c.r) * gradient, c.g + (1 - c.g) * gradient, c.b + (1 - c.b) * gradient, c.a};
  auto colourAt = [&](float y) { return sb::lerp(c, top, (y - r.y) / r.height); };
  if (radius <= 0) {
    const sb::Color b = colourAt(r.yMin()), t = colourAt(r.yMax());
    const float u = kAtlasSolidU, w = kAtlasSolidV;
    const Vertex v0{r.xMin(), r.yMin(), u, w, b.r, b.g, b.b, b.a}, v1{r.xMax(), r.yMin(), u, w, b.r, b.g, b.b, b.a};
    const Vertex v2{r.xMax(), r.yMax(), u, w, t.r, t.g, t.b, t.a}, v3{r.xMin(), r.yMax(), u, w, t.r, t.g, t.b, t.a};
    triangles({v0, v1, v2, v0, v2, v3}, themeAtlas_);
    return;
  }
  const auto n = static_cast<float>(kMaskRadius);
  std::vector<Vertex> v;
  for (const SlicedVertex& p : slicedTriangles(r, kRoundUv, {n, n, n, n}, {2 * n, 2 * n}, radius / n)) {
    const sb::Color k = colourAt(p.position.y);
    v.push_back({p.position.x, p.position.y, p.uv.x, p.uv.y, k.r, k.g, k.b, k.a});
  }
  triangles(v, themeAtlas_);
}

void UiRenderer::drawStyledImage(const sb::Rect& r, const sb::UiStyle& style, float scale, sb::Color c) {
  const float radius = style.cornerRadius * scale;
  // A see-through face would show its own shadow through it as a smudge.
  if (style.shadow.color.a > 0 && (c.a <= 0 || c.a >= kOpaqueEnough)) {
    const float soft = std::max(style.shadow.softness * scale, 1.f);
    const sb::Rect s = grow({r.x + style.shadow.offset.x * scale, r.y + style.shadow.offset.y * scale, r.width, r.height},
                            soft * kShadowSpread);
    const auto n = static_cast<float>(kMaskRadius);
    sb::Color k = style.shadow.color;
    // A fading face fades its shadow with it.
    k.a *= c.a > 0 ? std::min(c.a * 1.5f, 1.f) : 1.f;
    std::vector<Vertex> v;
    for (const SlicedVertex& p : slicedTriangles(s, kShadowUv, {n, n, n, n}, {2 * n, 2 * n}, (radius + soft) / n))
      v.push_back({p.position.x, p.position.y, p.uv.x, p.uv.y, k.r, k.g, k.b, k.a});
    triangles(v, themeAtlas_);
  }
  if (c.a <= 0) return;
  const float border = style.borderWidth * scale;
  if (border > 0 && style.borderColor.a > 0) {
    sb::Color b = style.borderColor;
    b.a *= c.a;
    roundedRect(r, radius, b);
    roundedRect(grow(r, -border), std::max(radius - border, 0.f), c, style.gradient);
    return;
  }
  roundedRect(r, radius, c, style.gradient);
}

void UiRenderer::drawTextDecor(const sb::Text& t, const sb::UiStyle& style, const sb::Rect& r, int pixels, float scale,
                               float alpha) {
  const int wrap = static_cast<int>(std::max(r.width, 0.f));
  const int align = horizontalAlignment(t.alignment);
  const TextTexture* face = texts_.get(t.text, pixels, wrap, align, t.font);
  if (!face) return;
  const sb::Vector2 size{static_cast<float>(face->width), static_cast<float>(face->height)};
  const sb::Vector2 at = alignIn(r, size, t.alignment);
  // The outline first: the glyph shadow that follows shares the face's texture and goes in its batch.
  if (style.textOutline > 0 && style.outlineColor.a > 0) {
    const int o = std::max(1, static_cast<int>(std::lround(style.textOutline * scale)));
    if (const TextTexture* line = texts_.get(t.text, pixels, wrap, align, t.font, o)) {
      sb::Color k = style.outlineColor;
      k.a *= alpha;
      const auto of = static_cast<float>(o);
      rect({at.x - of, at.y - of, static_cast<float>(line->width), static_cast<float>(line->height)}, k, line->id,
           {0, 1, 1, -1});
    }
  }
  if (style.textShadow.color.a > 0) {
    sb::Color k = style.textShadow.color;
    k.a *= alpha;
    rect({at.x + style.textShadow.offset.x * scale, at.y + style.textShadow.offset.y * scale, size.x, size.y}, k, face->id,
         {0, 1, 1, -1});
  }
}

void UiRenderer::buttonLook(const sb::Button& b, const sb::UiStyle* style, float scale) {
  if (!style || !b.isPressable()) return;
  if (b.pressed()) {
    lighten_ = -style->pressDarken;
    offset_.y -= style->pressSink * scale;
  } else if (b.hovered()) {
    lighten_ = style->hoverLighten;
  }
}

}  // namespace gl
