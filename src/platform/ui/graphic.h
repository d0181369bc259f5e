// What images and texts share: a tint, and whether the pointer can hit them.
#pragma once

#include "platform/core/component.h"
#include "platform/math/color.h"
#include "platform/math/rect.h"

namespace sb {

class Graphic : public Component {
  SB_COMPONENT(Graphic)
 public:
  Color color = Color::white();
  /// Off lets the pointer through this graphic.
  bool raycastTarget = true;

  /// The screen rectangle (empty without a rect transform).
  Rect screenRect() const;
  /// Enabled, on an active object, a raycast target, and not under a group that lets raycasts through.
  bool raycastable() const;
};

/// Keeps children's hits inside this object's rectangle (a scroll view's viewport).
class RectMask : public Component {
  SB_COMPONENT(RectMask)
};

}  // namespace sb
