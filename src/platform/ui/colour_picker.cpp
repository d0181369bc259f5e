// Colour picker: HSV conversion, the part under the pointer, and its handles.
#include "platform/ui/colour_picker.h"

#include <algorithm>
#include <cmath>

#include "platform/core/object.h"
#include "platform/math/mathf.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace sb {

// The largest channel picks which third of the colour wheel the hue lies in, and the difference of
// the other two places it there, in sixths of a turn.
Hsv toHsv(Color c) {
  const float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
  const float d = mx - mn;
  Hsv out;
  out.v = mx;
  out.s = mx > 0 ? d / mx : 0;
  // A grey has no hue: it stays 0, and the divisions by d below are avoided.
  if (d <= 0) return out;
  float h;
  // Adding 6 keeps the hue from going negative when blue exceeds green: (1, 0, 0.5) gives -0.5 + 6
  // = 5.5, a hue of about 0.917.
  if (mx == c.r)
    h = (c.g - c.b) / d + (c.g < c.b ? 6.f : 0.f);
  else if (mx == c.g)
    h = (c.b - c.r) / d + 2;
  else
    h = (c.r - c.g) / d + 4;
  out.h = h / 6;
  return out;
}

Color fromHsv(Hsv hsv) {
  // Hue wraps rather than clamps, so 1 reads as 0 and -0.25 as 0.75.
  const float h = (hsv.h - std::floor(hsv.h)) * 6, s = clamp01(hsv.s), v = clamp01(hsv.v);
  const int sector = static_cast<int>(h) % 6;
  const float f = h - std::floor(h);
  // For hue 0.25 at full s and v, h is 1.5: sector 1, f 0.5, q 0.5, p 0, giving (0.5, 1, 0).
  const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (sector) {
    case 0: return {v, t, p, 1};
    case 1: return {q, v, p, 1};
    case 2: return {p, v, t, 1};
    case 3: return {p, q, v, 1};
    case 4: return {t, p, v, 1};
    default: return {v, p, q, 1};
  }
}

void ColorPicker::setValue(Color c) { change(toHsv(c)); }

void ColorPicker::setValueWithoutNotify(Color c) {
  hsv_ = toHsv(c);
  sync();
}

// Compares colours, not HSV: with saturation 0 a new hue is stored and moves its handle, but
// listeners hear nothing.
void ColorPicker::change(Hsv next) {
  const Color before = value();
  hsv_ = next;
  sync();
  const Color now = value();
  if (now.r == before.r && now.g == before.g && now.b == before.b) return;
  const auto listeners = onValueChanged;  // a listener may add another
  for (const auto& fn : listeners)
    if (fn) fn(now);
}

void ColorPicker::sync() {
  if (RectTransform* h = hueHandle.get()) h->anchorMin.x = h->anchorMax.x = clamp01(hsv_.h);
  if (RectTransform* h = svHandle.get()) {
    h->anchorMin = h->anchorMax = {clamp01(hsv_.s), clamp01(hsv_.v)};
  }
  if (Image* base = svBase.get()) base->color = fromHsv({hsv_.h, 1, 1});
  if (Image* p = preview.get()) p->color = value();
}

bool ColorPicker::canUse() const { return interactable && isActiveAndEnabled() && groupStateOf(object()).interactable; }

ColorPicker::Part ColorPicker::partAt(Vector2 screen) const {
  if (const RectTransform* sq = svSquare.get(); sq && sq->screenRect().contains(screen)) return Part::Square;
  if (const RectTransform* bar = hueBar.get(); bar && bar->screenRect().contains(screen)) return Part::Hue;
  return Part::None;
}

// The part held decides what changes, not where the pointer is now, so beyond an edge the value
// clamps there.
void ColorPicker::setFromPointer(Vector2 screen) {
  Hsv next = hsv_;
  if (dragging_ == Part::Hue) {
    const Rect r = hueBar->screenRect();
    if (r.width <= 0) return;
    // Kept short of 1, which is red again and would jump the handle to the left end on the next read.
    next.h = std::min(clamp01((screen.x - r.x) / r.width), 0.999f);
  } else if (dragging_ == Part::Square) {
    const Rect r = svSquare->screenRect();
    if (r.width <= 0 || r.height <= 0) return;
    next.s = clamp01((screen.x - r.x) / r.width);
    next.v = clamp01((screen.y - r.y) / r.height);
  } else {
    return;
  }
  change(next);
}

void ColorPicker::onPointerDown(const PointerEventData& e) {
  if (!canUse()) return;
  dragging_ = partAt(e.position);
  setFromPointer(e.position);
}

void ColorPicker::onBeginDrag(const PointerEventData& e) {
  if (!canUse()) return;
  // Looks where the press began, since the pointer may have left that part before the drag
  // started.
  if (dragging_ == Part::None) dragging_ = partAt(e.pressPosition);
  setFromPointer(e.position);
}

void ColorPicker::onDrag(const PointerEventData& e) {
  if (canUse()) setFromPointer(e.position);
}

// Skips canUse, so the part is let go even if the picker was disabled mid-drag.
void ColorPicker::onPointerUp(const PointerEventData&) { dragging_ = Part::None; }

}  // namespace sb
