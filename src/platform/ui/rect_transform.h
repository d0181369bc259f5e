// The rectangle of a UI element, laid out from anchors in its parent's rectangle up to the canvas.
#pragma once

#include "platform/core/component.h"
#include "platform/math/rect.h"
#include "platform/math/vector.h"

namespace sb {

class Canvas;
class Object;

class RectTransform : public Component {
  SB_COMPONENT(RectTransform)
 public:
  /// Fractions (0..1) of the parent's rectangle where the element's corners are anchored.
  Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
  /// Fraction of the element's own size that sits on the anchored position.
  Vector2 pivot{0.5f, 0.5f};
  /// Layout units from the anchors to the pivot.
  Vector2 anchoredPosition;
  /// Layout units added to the anchors' span.
  Vector2 sizeDelta{100, 100};

  /// The rectangle in layout units of the root canvas (origin at its bottom-left corner).
  Rect canvasRect() const;
  /// The rectangle in screen pixels from the bottom-left corner.
  Rect screenRect() const;
  /// The size in layout units.
  Vector2 size() const { return canvasRect().size(); }
  /// The root canvas above (or on) this element; nullptr when there is none.
  Canvas* rootCanvas() const;
  /// Pixels per layout unit (1 outside any canvas).
  float scaleFactor() const;

  /// Stretches over the whole parent.
  void stretch() { anchorMin = {0, 0}, anchorMax = {1, 1}, sizeDelta = {0, 0}, anchoredPosition = {0, 0}; }

  /// The object's rect transform, added when missing.
  static RectTransform& of(Object& object);

 private:
  struct Layout {
    Rect rect;
    Vector2 scale{1, 1};
  };
  Layout layout() const;
};

}  // namespace sb
