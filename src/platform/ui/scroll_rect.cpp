// Scroll positions from the content and viewport rectangles, and dragging.
#include "platform/ui/scroll_rect.h"

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/math/mathf.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"

namespace sb {

namespace {
float minOf(const Rect& r, int axis) { return axis == 0 ? r.x : r.y; }
float sizeOf(const Rect& r, int axis) { return axis == 0 ? r.width : r.height; }
}  // namespace

const RectTransform* ScrollRect::viewRect() const {
  if (const RectTransform* v = viewport.get()) return v;
  return getComponent<RectTransform>();
}

// 0 when the lower or left edges of content and view meet, 1 when the opposite edges do. Content
// 300 high at y -50 in a view 100 high at 0 hides 200 and is offset by 50, giving 0.25.
float ScrollRect::normalized(int axis) const {
  const RectTransform* c = content.get();
  const RectTransform* v = viewRect();
  if (!c || !v) return 0;
  const Rect cr = c->canvasRect(), vr = v->canvasRect();
  const float hidden = sizeOf(cr, axis) - sizeOf(vr, axis);
  const float offset = minOf(vr, axis) - minOf(cr, axis);
  // Content as large as the view would divide by zero, so the answer is one end or the other.
  if (std::fabs(hidden) < 1e-4f) return offset > 0 ? 1.f : 0.f;
  return offset / hidden;
}

void ScrollRect::setNormalized(int axis, float n) {
  RectTransform* c = content.get();
  const RectTransform* v = viewRect();
  // Only NaN differs from itself; let through, it would stay in the anchored position for good.
  if (!c || !v || n != n) return;
  const Rect cr = c->canvasRect(), vr = v->canvasRect();
  const float hidden = sizeOf(cr, axis) - sizeOf(vr, axis);
  // The inverse of normalized(): in the example there, n = 1 wants the content's edge at -200, a
  // move of -150.
  const float wantedMin = minOf(vr, axis) - n * hidden;
  const float move = wantedMin - minOf(cr, axis);
  if (axis == 0)
    c->anchoredPosition.x += move;
  else
    c->anchoredPosition.y += move;
}

bool ScrollRect::pointerOver() const {
  const RectTransform* v = viewRect();
  const Vector2 p = input().mousePosition();
  if (!v || !v->screenRect().contains(p)) return false;
  // A panel over the list keeps the wheel from it, as it keeps the pointer.
  const auto hits = engine().service<EventSystem>().raycastAll(p);
  const Object* top = hits.empty() ? nullptr : hits.front().object.get();
  return top && (top == &object() || top->isChildOf(object()));
}

// Also holds content smaller than the view: 50 high at -10 in a view of 100 at 0 gives 10 / -50 =
// -0.2, which is clamped to 0 and moves it back to the view's edge.
void ScrollRect::clampToContent() {
  if (movementType != MovementType::Clamped) return;
  if (horizontal) setNormalized(0, clamp01(normalized(0)));
  if (vertical) setNormalized(1, clamp01(normalized(1)));
}

void ScrollRect::update() {
  RectTransform* c = content.get();
  Vector2 wheel = input().mouseScrollDelta();
  // The pointer test casts a ray through the scene, so it runs only when the wheel has turned.
  if (!c || (wheel.x == 0 && wheel.y == 0) || !pointerOver()) return;
  // Wheel up means towards the start: the top of a vertical list, the left end of a horizontal one.
  if (horizontal && !vertical && std::fabs(wheel.y) > std::fabs(wheel.x)) wheel = {-wheel.y, 0};
  // A sideways wheel drives a vertical list too: (3, 1) becomes (0, -3).
  if (vertical && !horizontal && std::fabs(wheel.x) > std::fabs(wheel.y)) wheel = {0, -wheel.x};
  if (horizontal) c->anchoredPosition.x -= wheel.x * scrollSensitivity;
  if (vertical) c->anchoredPosition.y -= wheel.y * scrollSensitivity;
  clampToContent();
}

void ScrollRect::onBeginDrag(const PointerEventData& e) {
  RectTransform* c = content.get();
  if (!c || !isActiveAndEnabled()) return;
  dragging_ = true;
  // Drags are measured from these two starting points rather than summed per event, so after
  // overshooting a clamped end the pointer must come back before the content follows.
  contentStart_ = c->anchoredPosition;
  pointerStart_ = e.position;
}

void ScrollRect::onDrag(const PointerEventData& e) {
  RectTransform* c = content.get();
  if (!dragging_ || !c || !isActiveAndEnabled()) return;
  const float sf = c->scaleFactor();
  // Pixels become layout units: at a scale of 2, 30 pixels move the content by 15.
  const Vector2 moved = (e.position - pointerStart_) / (sf > 0 ? sf : 1.f);
  Vector2 p = contentStart_;
  if (horizontal) p.x += moved.x;
  if (vertical) p.y += moved.y;
  c->anchoredPosition = p;
  clampToContent();
}

void ScrollRect::onEndDrag(const PointerEventData&) { dragging_ = false; }

}  // namespace sb
