// Reads the accessibility keys with safe values for anything out of range.
#include "platform/ui/accessibility.h"

#include <cmath>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/store/prefs.h"

namespace sb {

float textScale(Engine& engine) {
  const float s = engine.prefs().getFloat(kTextScaleKey, kMinTextScale);
  if (!std::isfinite(s) || s < kMinTextScale) return kMinTextScale;
  return s > kMaxTextScale ? kMaxTextScale : s;
}

float textScale(const Component& component) { return textScale(component.engine()); }

bool accessibilityOn(Engine& engine, const char* key) { return engine.prefs().getInt(key) == 1; }

}  // namespace sb
