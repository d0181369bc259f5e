// Slider value rules and pointer control.
#include "platform/ui/slider.h"

#include "platform/core/object.h"
#include "platform/math/mathf.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace sb {

// Keeps a slider's stored value, its fill and handle rectangles and its listeners in step. A press
// or drag becomes a share of the rectangle's width, then passes through setNormalizedValue and
// setValue, which constrains, stores, moves the rectangles and notifies last. Reading the value
// constrains it again, so it fits even a range changed since it was stored.
float Slider::constrain(float v) const {
  if (v != v) v = minValue;  // NaN
  const float lo = minValue < maxValue ? minValue : maxValue, hi = minValue < maxValue ? maxValue : minValue;
  v = clamp(v, lo, hi);
  return wholeNumbers ? round(v) : v;
}

void Slider::setValue(float v) {
  // Both readings are constrained, so a request that ends on the current value raises nothing: at
  // 3 with wholeNumbers, 3.2 rounds back to 3.
  const float before = value();
  setValueWithoutNotify(v);
  if (value() != before) onValueChanged.invoke(value());
}

void Slider::setValueWithoutNotify(float v) {
  value_ = constrain(v);
  syncRects();
}

float Slider::normalizedValue() const {
  return minValue == maxValue ? 0.f : inverseLerp(minValue, maxValue, value());
}

void Slider::setNormalizedValue(float n) { setValue(lerp(minValue, maxValue, n)); }

void Slider::syncRects() {
  const float n = normalizedValue();
  // RightToLeft mirrors the anchors: n = 0.25 fills from 0.75 to 1, with the handle at 0.75.
  const bool reversed = direction == Direction::RightToLeft;
  if (RectTransform* fill = fillRect.get()) {
    fill->anchorMin.x = reversed ? 1 - n : 0;
    fill->anchorMax.x = reversed ? 1 : n;
  }
  if (RectTransform* handle = handleRect.get()) handle->anchorMin.x = handle->anchorMax.x = reversed ? 1 - n : n;
}

bool Slider::canUse() const {
  return interactable && isActiveAndEnabled() && groupStateOf(object()).interactable;
}

void Slider::setFromPointer(const PointerEventData& e) {
  const RectTransform* rt = getComponent<RectTransform>();
  if (!rt || !canUse()) return;
  const Rect r = rt->screenRect();
  // Guards the division below.
  if (r.width <= 0) return;
  float n = clamp01((e.position.x - r.x) / r.width);
  if (direction == Direction::RightToLeft) n = 1 - n;
  setNormalizedValue(n);
}

void Slider::onPointerDown(const PointerEventData& e) { setFromPointer(e); }
void Slider::onBeginDrag(const PointerEventData& e) { setFromPointer(e); }
void Slider::onDrag(const PointerEventData& e) { setFromPointer(e); }

}  // namespace sb
