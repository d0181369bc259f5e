// A scroll view: moves its content inside a viewport by dragging, by the mouse wheel or by normalized position.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/math/vector.h"
#include "platform/ui/pointer_event.h"

namespace sb {

class RectTransform;

class ScrollRect : public Component, public PointerHandler {
  SB_COMPONENT(ScrollRect)
  SB_POINTER_EVENTS(ScrollRect)
 public:
  enum class MovementType { Unrestricted, Clamped };

  Ref<RectTransform> content;
  /// The visible window; this object's own rect when unset.
  Ref<RectTransform> viewport;
  bool horizontal = true, vertical = true;
  /// Limits dragging and the wheel only; the position setters are never clamped.
  MovementType movementType = MovementType::Clamped;
  /// Layout units the content moves per wheel notch. A view that scrolls one way only takes whichever
  /// wheel travel is larger; wheel up (or left) moves towards the start.
  float scrollSensitivity = 60;

  /// 0 when the content's left edge is at the viewport's, 1 when its right edge is; beyond is allowed.
  float horizontalNormalizedPosition() const { return normalized(0); }
  void setHorizontalNormalizedPosition(float n) { setNormalized(0, n); }
  /// 0 at the bottom, 1 at the top.
  float verticalNormalizedPosition() const { return normalized(1); }
  void setVerticalNormalizedPosition(float n) { setNormalized(1, n); }
  Vector2 normalizedPosition() const { return {normalized(0), normalized(1)}; }

  /// The wheel, while the pointer is over the view and nothing covers it there.
  void update() override;

  void onBeginDrag(const PointerEventData& e) override;
  void onDrag(const PointerEventData& e) override;
  void onEndDrag(const PointerEventData& e) override;

 private:
  const RectTransform* viewRect() const;
  float normalized(int axis) const;
  void setNormalized(int axis, float n);
  bool pointerOver() const;
  void clampToContent();
  bool dragging_ = false;
  Vector2 contentStart_, pointerStart_;
};

}  // namespace sb
