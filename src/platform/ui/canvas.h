// A screen-space canvas: the root of a UI tree, scaled with the window from a reference resolution.
#pragma once

#include "platform/core/component.h"
#include "platform/math/vector.h"

namespace sb {

class Canvas : public Component {
  SB_COMPONENT(Canvas)
 public:
  /// Pixels the layout was made for.
  Vector2 referenceResolution{800, 600};
  /// 0 scales with the width, 1 with the height, between blends them (logarithmically).
  float matchWidthOrHeight = 0;
  /// Off keeps one layout unit per pixel.
  bool scaleWithScreenSize = true;
  /// Higher draws on top and is hit first.
  int sortingOrder = 0;

  /// Pixels per layout unit at the current screen size.
  float scaleFactor() const;

  void awake() override;
};

}  // namespace sb
