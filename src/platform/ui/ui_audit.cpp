// Walks the canvases as the UI renderer does and records each shown graphic's rectangle and colour.
#include "platform/ui/ui_audit.h"

#include <algorithm>
#include <optional>

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_style.h"

namespace sb {

namespace {

// Lists what the UI shows and works out the colour behind a point in that list. Root canvases are
// sorted, then each object tree is walked depth first, parents before children, so a later item
// lies over an earlier one. The clip rectangle and the disabled state travel down by value, so
// what one branch adds never reaches its siblings. backdropAt relies on that order, blending
// upwards from the first item to the one asked about.
Rect intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  // Rectangles that don't meet give zero width or height instead of a negative size, and the walk
  // drops such items.
  return Rect::minMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

/// Whether a rounded rectangle covers the point (its corners cut by circles of radius r).
bool covers(const Rect& rect, float r, Vector2 p) {
  if (!rect.contains(p)) return false;
  // Capped at half the shorter side, so the clamp bounds below don't cross.
  r = std::min({r, rect.width / 2, rect.height / 2});
  if (r <= 0) return true;
  // Finds the nearest point of the rectangle shrunk by r, so only the corners can fail the
  // distance test. With a 10 by 10 rectangle at the origin and r = 2, point (0.5, 0.5) clamps to
  // (2, 2); 1.5² + 1.5² = 4.5 exceeds 4, so it is outside.
  const float cx = std::clamp(p.x, rect.xMin() + r, rect.xMax() - r);
  const float cy = std::clamp(p.y, rect.yMin() + r, rect.yMax() - r);
  const float dx = p.x - cx, dy = p.y - cy;
  return dx * dx + dy * dy <= r * r;
}

struct Walker {
  const std::function<Rect(const Text&)>& textExtent;
  std::vector<UiDrawItem> items;

  void walk(const Object& o, std::optional<Rect> clip, bool disabled) {
    if (!o.activeInHierarchy()) return;
    if (const Button* b = o.getComponent<Button>(); b && b->enabled() && !b->isPressable()) disabled = true;
    const float alpha = groupStateOf(o).alpha;
    const UiStyle* style = o.getComponent<UiStyle>();
    const RectTransform* rt = o.getComponent<RectTransform>();
    const float scale = rt ? rt->scaleFactor() : 1.f;
    for (const Graphic* g : o.getComponents<Graphic>()) {
      if (!g->enabled()) continue;
      UiDrawItem item;
      item.graphic = g;
      item.color = g->color;
      item.color.a *= alpha;
      item.disabled = disabled;
      if (const auto* t = dynamic_cast<const Text*>(g)) {
        if (t->text.empty()) continue;
        item.isText = true;
        item.rect = textExtent ? textExtent(*t) : t->screenRect();
        if (style && style->textOutline > 0) item.outline = style->outlineColor;
        else if (style && style->textShadow.color.a > 0) item.outline = style->textShadow.color;
      } else if (const auto* image = dynamic_cast<const Image*>(g)) {
        item.rect = image->screenRect();
        item.plain = image->sprite.empty();
        if (style) item.cornerRadius = style->cornerRadius * scale;
      } else {
        continue;
      }
      if (clip) item.rect = intersect(*clip, item.rect);
      if (item.rect.width <= 0 || item.rect.height <= 0 || item.color.a <= 0) continue;
      items.push_back(item);
    }
    // The clip narrows only after this object's own graphics are recorded, so a mask or scroll
    // view limits its children and not itself. Nested masks intersect.
    if (const RectMask* m = o.getComponent<RectMask>(); m && m->enabled() && rt)
      clip = clip ? intersect(*clip, rt->screenRect()) : rt->screenRect();
    if (const ScrollRect* sr = o.getComponent<ScrollRect>(); sr && sr->enabled()) {
      const RectTransform* view = sr->viewport.get() ? sr->viewport.get() : rt;
      if (view) clip = clip ? intersect(*clip, view->screenRect()) : view->screenRect();
    }
    for (const Object* child : o.children()) walk(*child, clip, disabled);
  }
};

}  // namespace

std::vector<Canvas*> rootCanvasesInDrawOrder(Engine& engine) {
  std::vector<Canvas*> roots;
  for (Canvas* c : engine.findObjectsOfType<Canvas>()) {
    bool nested = false;
    // A canvas below an enabled one is reached by walking its root; listing it here too would
    // record its graphics twice.
    for (const Object* o = c->object().parent(); o && !nested; o = o->parent())
      if (Canvas* up = o->getComponent<Canvas>(); up && up->enabled()) nested = true;
    if (!nested) roots.push_back(c);
  }
  // A stable sort keeps canvases of equal sortingOrder in the order they were found.
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return roots;
}

std::vector<UiDrawItem> uiDrawList(Engine& engine, const std::function<Rect(const Text&)>& textExtent) {
  Walker w{textExtent, {}};
  for (Canvas* c : rootCanvasesInDrawOrder(engine)) w.walk(c->object(), std::nullopt, false);
  // A member of a local is not moved implicitly, so without the move the list would be copied.
  return std::move(w.items);
}

Color backdropAt(const std::vector<UiDrawItem>& items, std::size_t index, Vector2 point, Color world) {
  Color c = world;
  c.a = 1;
  for (std::size_t i = 0; i < index && i < items.size(); ++i) {
    const UiDrawItem& it = items[i];
    if (it.isText || !covers(it.rect, it.cornerRadius, point)) continue;
    c = over(it.color, c);
  }
  return c;
}

bool isWithin(const Object& object, const Object& ancestor) {
  for (const Object* o = &object; o; o = o->parent())
    if (o == &ancestor) return true;
  return false;
}

}  // namespace sb
