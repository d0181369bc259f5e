// UI drawing in canvas order with one textured-triangle shader.
#include "gl/ui_renderer.h"

#include <algorithm>
#include <cmath>

#include "gl/ui_geometry.h"
#include "platform/core/engine.h"
#include "platform/render/resources.h"
#include "platform/ui/accessibility.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui_audit.h"
#include "platform/ui/ui_style.h"

namespace gl {

namespace {

// Draws the canvases' object trees as textured triangles without a depth test, so later calls
// cover earlier ones. begin sets the GL state and clears what the last frame left; drawCanvases
// walks the trees, and images, texts and carets are turned into triangles. These gather in
// pending_ until the texture or the clip changes, when flush sends them as one draw. init must
// have succeeded before begin, and end is needed to send the last batch. Positions are pixels from
// the bottom-left corner, which matches glScissor.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// One shader serves all: text is a white texture coloured by its vertices, and a plain colour
// samples a solid texel.
const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = texture(uTex, vUv) * vColor; }
)";

// No value means unclipped, so b alone is the result. Rects that do not meet give one of no area,
// which hides everything: x ranges 0..100 and 150..200 become 150..150. Returning no value there
// would show everything instead.
std::optional<sb::Rect> intersect(const std::optional<sb::Rect>& a, const sb::Rect& b) {
  if (!a) return b;
  const float x0 = std::max(a->xMin(), b.xMin()), y0 = std::max(a->yMin(), b.yMin());
  const float x1 = std::min(a->xMax(), b.xMax()), y1 = std::min(a->yMax(), b.yMax());
  return sb::Rect::minMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

}  // namespace

std::vector<sb::Canvas*> canvasesInDrawOrder(sb::Engine& engine) { return sb::rootCanvasesInDrawOrder(engine); }

// The handles are still 0 if init failed or never ran; otherwise the GL context must be current
// here.
UiRenderer::~UiRenderer() {
  if (program_) glDeleteProgram(program_);
  if (themeAtlas_) glDeleteTextures(1, &themeAtlas_);
}

bool UiRenderer::init(std::string& error) {
  program_ = buildProgram(kVertex, kFragment, error);
  if (!program_) return false;
  screenLoc_ = glGetUniformLocation(program_, "uScreen");
  texLoc_ = glGetUniformLocation(program_, "uTex");
  buffer_.create([] {
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    // Offsets count floats: position first, uv after two, colour after four. Vertex must keep that
    // order and hold nothing but floats.
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
  });
  makeThemeTextures();
  return true;
}

void UiRenderer::begin(int width, int height) {
  // The vertex shader divides by the screen size, so a minimised window's 0 is raised to 1.
  width_ = std::max(width, 1), height_ = std::max(height, 1);
  glViewport(0, 0, width_, height_);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha gets its own factors so that coverage adds up: half over half gives 0.5 + 0.5 * 0.5 =
  // 0.75, where the colour factors would give 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_);
  glUniform2f(screenLoc_, static_cast<float>(width_), static_cast<float>(height_));
  glUniform1i(texLoc_, 0);
  glActiveTexture(GL_TEXTURE0);
  drawnText_.clear();
  drawCalls_ = 0;
  offset_ = {};
  lighten_ = 0;
  pending_.clear();
  pendingTexture_ = 0;
  // Other drawing may have changed the scissor state since the last frame, so the first setClip
  // must not be skipped as unchanged.
  clipKnown_ = false;
}

// Clears the clip, which may already send the waiting triangles, then flushes in case the clip had
// not changed.
void UiRenderer::end() {
  setClip(std::nullopt);
  flush();
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

void UiRenderer::setClip(const std::optional<sb::Rect>& r) {
  // Objects set their clip one after another; only a change ends the batch.
  if (clipKnown_ && r.has_value() == clip_.has_value() && (!r || *r == *clip_)) return;
  // The waiting triangles belong to the old clip and must be drawn before the scissor moves.
  flush();
  clipKnown_ = true;
  clip_ = r;
  if (!r) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  glEnable(GL_SCISSOR_TEST);
  // Rounds outwards so that partly covered edge pixels survive: 10.4 to 20.2 becomes 10 to 21, a
  // width of 11.
  const auto x0 = static_cast<GLint>(std::floor(r->xMin())), y0 = static_cast<GLint>(std::floor(r->yMin()));
  const auto x1 = static_cast<GLint>(std::ceil(r->xMax())), y1 = static_cast<GLint>(std::ceil(r->yMax()));
  glScissor(x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
}

// Collects triangles and draws nothing itself unless the texture changes. The vertices are copied,
// so the caller's list may go at once.
void UiRenderer::triangles(const std::vector<Vertex>& vertices, GLuint texture) {
  if (vertices.empty()) return;
  // Plain colour samples the theme atlas's solid middle, so that it batches with rounded faces and shadows.
  const bool plain = !texture && themeAtlas_;
  const GLuint tex = plain ? themeAtlas_ : (texture ? texture : textures_.white());
  // Has to come before pendingTexture_ is replaced, because flush draws with the old texture.
  if (tex != pendingTexture_) flush();
  pendingTexture_ = tex;
  for (Vertex v : vertices) {
    // offset_ is applied here, the one way into the batch, so callers pass positions without it.
    // Clip rects are not shifted.
    v.x += offset_.x, v.y += offset_.y;
    if (plain) v.u = kAtlasSolidU, v.v = kAtlasSolidV;
    pending_.push_back(v);
  }
}

void UiRenderer::flush() {
  if (pending_.empty()) return;
  // Bound here and not while collecting, because creating a text texture in between binds another
  // one.
  glBindTexture(GL_TEXTURE_2D, pendingTexture_);
  buffer_.upload(pending_.data(), pending_.size() * sizeof(Vertex));
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(pending_.size()));
  ++drawCalls_;
  pending_.clear();
}

// Two triangles sharing the diagonal from a to d. The uv rect may have a negative height, which
// flips the picture.
void UiRenderer::rect(const sb::Rect& r, sb::Color c, GLuint texture, const sb::Rect& uv) {
  if (r.width <= 0 || r.height <= 0 || c.a <= 0) return;
  const Vertex a{r.xMin(), r.yMin(), uv.xMin(), uv.yMin(), c.r, c.g, c.b, c.a};
  const Vertex b{r.xMax(), r.yMin(), uv.xMax(), uv.yMin(), c.r, c.g, c.b, c.a};
  const Vertex d{r.xMax(), r.yMax(), uv.xMax(), uv.yMax(), c.r, c.g, c.b, c.a};
  const Vertex e{r.xMin(), r.yMax(), uv.xMin(), uv.yMax(), c.r, c.g, c.b, c.a};
  triangles({a, b, d, a, d, e}, texture);
}

// Returns where the text lies before offset_ is added, unlike the rect drawText records; an empty
// rect means nothing was drawn. A width under one pixel becomes a wrap of 0, which means no
// wrapping.
sb::Rect UiRenderer::text(const std::string& s, const sb::Rect& r, int pixels, sb::TextAnchor anchor, sb::Color c) {
  const int wrap = static_cast<int>(std::max(r.width, 0.f));
  const TextTexture* t = texts_.get(s, pixels, wrap, horizontalAlignment(anchor));
  if (!t) return {};
  const sb::Vector2 size{static_cast<float>(t->width), static_cast<float>(t->height)};
  const sb::Vector2 at = alignIn(r, size, anchor);
  const sb::Rect drawn{at.x, at.y, size.x, size.y};
  rect(drawn, c, t->id, {0, 1, 1, -1});  // the texture's first row is the text's top
  return drawn;
}

void UiRenderer::drawCanvases(sb::Engine& engine) {
  // Read once, so that the caret's blink does not depend on how long the drawing takes.
  now_ = engine.time().realtimeSinceStartup();
  for (sb::Canvas* c : canvasesInDrawOrder(engine)) drawObject(engine, c->object(), std::nullopt);
  setClip(std::nullopt);
}

// Draws an object's own graphics, then its children, then the caret, so that children cover their
// parent. The clip is passed by value: narrowing it here reaches the children but not the
// siblings.
void UiRenderer::drawObject(sb::Engine& engine, sb::Object& o, std::optional<sb::Rect> clip) {
  if (!o.activeInHierarchy()) return;
  setClip(clip);
  sb::Color tint = sb::Color::white();
  // Restored after the children, so a shift set for this object moves its whole subtree and
  // nothing after it.
  const sb::Vector2 offsetBefore = offset_;
  const sb::UiStyle* style = o.getComponent<sb::UiStyle>();
  const sb::RectTransform* rt = o.getComponent<sb::RectTransform>();
  lighten_ = 0;
  if (const sb::Button* b = o.getComponent<sb::Button>(); b && b->enabled()) {
    if (style) buttonLook(*b, style, rt ? rt->scaleFactor() : 1.f);
    else tint = !b->isPressable() ? kDisabledTint : (b->pressed() ? kPressedTint : tint);
    if (style && !b->isPressable()) tint = kDisabledTint;
  }
  // At alpha 0 only the object's own graphics and caret are skipped; the children are still
  // visited and ask for their own group state.
  tint.a *= sb::groupStateOf(o).alpha;
  if (tint.a > 0)
    for (const sb::Graphic* g : o.getComponents<sb::Graphic>()) {
      if (!g->enabled()) continue;
      if (const auto* image = dynamic_cast<const sb::Image*>(g)) drawImage(engine, *image, tint);
      else if (const auto* t = dynamic_cast<const sb::Text*>(g)) drawText(*t, tint);
    }
  lighten_ = 0;

  // Narrowed after the object's own graphics, so a mask cuts its children and not itself. Nested
  // masks can only shrink the area.
  if (const sb::RectMask* m = o.getComponent<sb::RectMask>(); m && m->enabled() && rt)
    clip = intersect(clip, rt->screenRect());
  if (const sb::ScrollRect* sr = o.getComponent<sb::ScrollRect>(); sr && sr->enabled()) {
    const sb::RectTransform* view = sr->viewport.get() ? sr->viewport.get() : rt;
    if (view) clip = intersect(clip, view->screenRect());
  }
  for (sb::Object* child : o.children()) drawObject(engine, *child, clip);
  offset_ = offsetBefore;

  // The caret comes after offset_ is restored because drawnText_ already holds shifted positions.
  // It also comes after the children, so a text among them has been placed by then.
  if (const sb::InputField* f = o.getComponent<sb::InputField>(); f && f->isFocused() && tint.a > 0) {
    const bool on = std::fmod(now_, kCaretBlinkSeconds) < kCaretBlinkSeconds / 2;
    const sb::Text* t = f->textComponent.get();
    if (on && t) {
      setClip(clip);
      const sb::Rect box = t->screenRect();
      auto it = drawnText_.find(t);
      // The caret stands at the right end of the drawn text, or at the left edge of the box when
      // the text is empty or was not drawn.
      const float x = it != drawnText_.end() && it->second.width > 0 ? it->second.xMax() : box.x;
      const float h = static_cast<float>(t->fontSize) * (rt ? rt->scaleFactor() : 1.f);
      rect({x, box.center().y - h / 2, kCaretWidth, h}, t->color * tint);
    }
  }
}

// Picks one of several ways to draw, and the order of the tests matters: a styled image without a
// sprite, a sliced sprite, a plain rect, a rounded bar, and last the general fill.
void UiRenderer::drawImage(sb::Engine& engine, const sb::Image& image, sb::Color tint) {
  sb::Rect r = image.screenRect();
  if (r.width <= 0 || r.height <= 0) return;
  sb::Color c = image.color * tint;
  if (c.a <= 0) return;
  // Positive values move a colour towards white and negative ones towards black: with 0.2, a
  // channel of 0.5 becomes 0.6, and with -0.2 it becomes 0.4. Alpha is untouched.
  if (lighten_ > 0) c = {c.r + (1 - c.r) * lighten_, c.g + (1 - c.g) * lighten_, c.b + (1 - c.b) * lighten_, c.a};
  else if (lighten_ < 0) c = {c.r * (1 + lighten_), c.g * (1 + lighten_), c.b * (1 + lighten_), c.a};
  const sb::UiStyle* style = image.getComponent<sb::UiStyle>();
  const sb::RectTransform* styleRt = image.getComponent<sb::RectTransform>();
  const float styleScale = styleRt ? styleRt->scaleFactor() : 1.f;
  if (style && image.sprite.empty() && image.type != sb::Image::Type::Filled) {
    drawStyledImage(r, *style, styleScale, c);
    return;
  }
  // A sprite keeps its own shape; only the shadow comes from the style (a clear face draws nothing else).
  if (style && style->shadow.color.a > 0) drawStyledImage(r, *style, styleScale, sb::Color::clear());
  // A sprite that cannot be found keeps this white texture, so the image shows as a solid rect in
  // its colour.
  GLuint tex = textures_.white();
  sb::Rect uv{0, 0, 1, 1};
  std::shared_ptr<sb::Sprite> sliced;
  if (!image.sprite.empty())
    if (auto* res = engine.findService<sb::Resources>())
      if (auto sprite = res->sprite(image.sprite); sprite && sprite->texture) {
        const float tw = static_cast<float>(sprite->texture->width()), th = static_cast<float>(sprite->texture->height());
        tex = textures_.get(sprite->texture);
        uv = {sprite->rect.x / tw, sprite->rect.y / th, sprite->rect.width / tw, sprite->rect.height / th};
        if (image.preserveAspect && sprite->rect.height > 0) r = fitAspect(r, sprite->rect.width / sprite->rect.height);
        sliced = sprite;
      }
  // A sprite without a border has nothing to keep at its size and goes on to the stretched rect
  // below.
  if (image.type == sb::Image::Type::Sliced && sliced && sliced->border.any()) {
    const sb::RectTransform* rt = image.getComponent<sb::RectTransform>();
    std::vector<Vertex> v;
    for (const SlicedVertex& p : slicedTriangles(r, uv, sliced->border, sliced->rect.size(), rt ? rt->scaleFactor() : 1.f))
      v.push_back({p.position.x, p.position.y, p.uv.x, p.uv.y, c.r, c.g, c.b, c.a});
    triangles(v, tex);
    return;
  }
  if (image.type != sb::Image::Type::Filled) {
    rect(r, c, tex, uv);
    return;
  }
  if (style && style->cornerRadius > 0 && image.sprite.empty() && image.fillMethod == sb::Image::FillMethod::Horizontal) {
    // A rounded bar grows from its origin edge, keeping its rounded ends.
    const float w = r.width * image.fillAmount;
    // At a fill of 0.25 a bar 200 wide draws 50 pixels, starting at the left, or at xMax - 50 for
    // origin 1.
    roundedRect({image.fillOrigin == 1 ? r.xMax() - w : r.x, r.y, w, r.height}, style->cornerRadius * styleScale, c,
                style->gradient);
    return;
  }
  std::vector<Vertex> v;
  // The same unit-square point sets both position and texture coordinate, so a partial fill cuts
  // the picture off and does not squeeze it.
  for (const sb::Vector2 p : fillTriangles(image.fillMethod, image.fillOrigin, image.fillAmount, image.fillClockwise))
    v.push_back({r.x + p.x * r.width, r.y + p.y * r.height, uv.x + p.x * uv.width, uv.y + p.y * uv.height, c.r, c.g,
                 c.b, c.a});
  triangles(v, tex);
}

// With font size 20, UI scale 1.5 and text scale 1.2, base is 30 and asked 36. If the box holds
// 33, the text is drawn at 33; if it holds only 25, base wins and it is drawn at 30. With bestFit
// set there is no such floor.
int UiRenderer::textPixels(const sb::Text& t, const sb::Rect& box, float uiScale) {
  const int base = static_cast<int>(std::lround(static_cast<float>(t.fontSize) * uiScale));
  const int asked = static_cast<int>(std::lround(static_cast<float>(t.fontSize) * uiScale * sb::textScale(t)));
  const int w = static_cast<int>(box.width), h = static_cast<int>(box.height);
  if (t.bestFit) return texts_.bestFit(t.text, asked, w, h, t.font);
  // A larger text scale grows a text only as far as its box holds it: layouts keep their boxes, and a text
  // never draws smaller than it would at 100 %.
  if (asked > base) return std::max(base, texts_.bestFit(t.text, asked, w, h, t.font));
  return asked;
}

void UiRenderer::drawText(const sb::Text& t, sb::Color tint) {
  const sb::Color c = t.color * tint;
  if (t.text.empty() || c.a <= 0) return;
  const sb::RectTransform* rt = t.getComponent<sb::RectTransform>();
  const sb::Rect r = t.screenRect();
  const float scale = rt ? rt->scaleFactor() : 1.f;
  const int pixels = textPixels(t, r, scale);
  // The decoration goes first so that it lies under the text, and takes the same pixel size so
  // that the two line up.
  if (const sb::UiStyle* style = t.getComponent<sb::UiStyle>()) drawTextDecor(t, *style, r, pixels, scale, c.a);
  const int wrap = static_cast<int>(std::max(r.width, 0.f));
  const TextTexture* tex = texts_.get(t.text, pixels, wrap, horizontalAlignment(t.alignment), t.font);
  if (!tex) {
    // The empty rect tells the caret to fall back to the box's left edge.
    drawnText_[&t] = {};
    return;
  }
  const sb::Vector2 size{static_cast<float>(tex->width), static_cast<float>(tex->height)};
  const sb::Vector2 at = alignIn(r, size, t.alignment);
  const sb::Rect drawn{at.x, at.y, size.x, size.y};
  rect(drawn, c, tex->id, {0, 1, 1, -1});  // the texture's first row is the text's top
  // offset_ is included because triangles shifts the drawn text by it, and the caret reads this
  // after offset_ has been restored.
  drawnText_[&t] = {drawn.x + offset_.x, drawn.y + offset_.y, drawn.width, drawn.height};
}

}  // namespace gl
