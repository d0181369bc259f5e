// A slider: a value within a range, set by code or by pressing and dragging along its rectangle.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/ui_event.h"

namespace sb {

class RectTransform;

class Slider : public Component, public PointerHandler {
  SB_COMPONENT(Slider)
  SB_POINTER_EVENTS(Slider)
 public:
  enum class Direction { LeftToRight, RightToLeft };

  float minValue = 0, maxValue = 1;
  /// Values round to whole numbers (half to even).
  bool wholeNumbers = false;
  bool interactable = true;
  Direction direction = Direction::LeftToRight;
  /// Stretched to the value, and moved to it, for drawing.
  Ref<RectTransform> fillRect, handleRect;
  UiFloatEvent onValueChanged;

  /// Always within the range (read again after the range changes).
  float value() const { return constrain(value_); }
  /// Clamped to the range and rounded when whole; raises onValueChanged when the value changes.
  void setValue(float v);
  void setValueWithoutNotify(float v);
  /// 0..1 along the range (0 when the range is empty).
  float normalizedValue() const;
  void setNormalizedValue(float n);

  void awake() override { syncRects(); }
  void onPointerDown(const PointerEventData& e) override;
  void onBeginDrag(const PointerEventData& e) override;
  void onDrag(const PointerEventData& e) override;

 private:
  float constrain(float v) const;
  void setFromPointer(const PointerEventData& e);
  void syncRects();
  bool canUse() const;
  float value_ = 0;
};

}  // namespace sb
