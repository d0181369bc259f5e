// The canvas's scale factor, and the event system it brings up.
#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"

namespace sb {

// Blends the width and height ratios into one scale, using 1 when a size is not positive.
float Canvas::scaleFactor() const {
  if (!scaleWithScreenSize) return 1;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  const float w = engine().screenWidth(), h = engine().screenHeight();
  if (w <= 0 || h <= 0) return 1;
  const float m = clamp01(matchWidthOrHeight);
  const float logW = std::log2(w / referenceResolution.x), logH = std::log2(h / referenceResolution.y);
  // At 1600x600 against 800x600 the logs are 1 and 0; a match of 0.5 gives 2^0.5, about 1.41.
  return std::exp2(logW + (logH - logW) * m);
}

void Canvas::awake() {
  RectTransform::of(object());
  engine().service<EventSystem>();
}

}  // namespace sb
