// Anchor layout up the parent chain, scaled by the root canvas.
#include "platform/ui/rect_transform.h"

#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/canvas.h"

namespace sb {

namespace {
/// Guards against hierarchies deeper than any real UI (and cycles, which cannot happen).
constexpr int kMaxDepth = 256;
}  // namespace

Canvas* RectTransform::rootCanvas() const {
  Canvas* found = nullptr;
  int depth = 0;
  for (const Object* o = &object(); o && depth < kMaxDepth; o = o->parent(), ++depth)
    if (Canvas* c = o->getComponent<Canvas>()) found = c;
  return found;
}

float RectTransform::scaleFactor() const {
  const Canvas* c = rootCanvas();
  return c ? c->scaleFactor() : 1.f;
}

RectTransform::Layout RectTransform::layout() const {
  // Walk up to the root first, then lay out downwards, so that deep trees need no recursion.
  std::vector<const RectTransform*> chain;
  for (const Object* o = &object(); o && chain.size() < kMaxDepth; o = o->parent()) {
    const RectTransform* rt = o->getComponent<RectTransform>();
    if (!rt) break;
    chain.push_back(rt);
  }
  const float sf = scaleFactor();
  const Engine& e = engine();
  Layout parent{{0, 0, e.screenWidth() / sf, e.screenHeight() / sf}, {1, 1}};
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const RectTransform& rt = **it;
    if (rt.object().getComponent<Canvas>() && it == chain.rbegin()) continue;  // the canvas fills the screen
    const Vector2 own = toVector2(rt.object().transform().localScale());
    const Vector2 pMin = parent.rect.position(), pSize = parent.rect.size();
    const Vector2 aMin = pMin + pSize * rt.anchorMin, aMax = pMin + pSize * rt.anchorMax;
    const Vector2 pivotAt = aMin + (aMax - aMin) * rt.pivot + rt.anchoredPosition * parent.scale;
    const Vector2 size = ((aMax - aMin) + rt.sizeDelta * parent.scale) * own;
    const Vector2 min = pivotAt - size * rt.pivot;
    parent = {{min.x, min.y, size.x, size.y}, parent.scale * own};
  }
  return parent;
}

Rect RectTransform::canvasRect() const { return layout().rect; }

Rect RectTransform::screenRect() const {
  const Rect r = canvasRect();
  const float sf = scaleFactor();
  return {r.x * sf, r.y * sf, r.width * sf, r.height * sf};
}

RectTransform& RectTransform::of(Object& object) {
  if (RectTransform* rt = object.getComponent<RectTransform>()) return *rt;
  return object.addComponent<RectTransform>();
}

}  // namespace sb
