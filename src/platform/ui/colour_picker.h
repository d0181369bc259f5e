// A colour picker: a hue bar and a saturation/value square, set by pressing and dragging (mouse or touch).
#pragma once

#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/math/color.h"
#include "platform/ui/pointer_event.h"

namespace sb {

class Image;
class RectTransform;

/// Hue, saturation and value, each 0..1 (hue 1 is red again).
struct Hsv {
  float h = 0, s = 0, v = 1;
};
Hsv toHsv(Color c);
/// Alpha 1.
Color fromHsv(Hsv hsv);

/// Sits on the object that holds both parts; presses on either part reach it. A drag keeps to the part it
/// began on, so sweeping across the square never moves the hue.
class ColorPicker : public Component, public PointerHandler {
  SB_COMPONENT(ColorPicker)
  SB_POINTER_EVENTS(ColorPicker)
 public:
  /// Hue from left (0) to right (1).
  Ref<RectTransform> hueBar;
  /// Saturation from left (0) to right (1), value from bottom (0) to top (1).
  Ref<RectTransform> svSquare;
  /// Moved to the choice, for drawing.
  Ref<RectTransform> hueHandle, svHandle;
  /// Tinted with the pure hue: the square's white and black layers lie over it.
  Ref<Image> svBase;
  /// Shows the colour chosen.
  Ref<Image> preview;
  bool interactable = true;

  /// Heard after every change the pointer or setValue makes.
  std::vector<std::function<void(Color)>> onValueChanged;

  Color value() const { return fromHsv(hsv_); }
  Hsv hsv() const { return hsv_; }
  /// Raises onValueChanged when the colour changes; alpha is not kept.
  void setValue(Color c);
  void setValueWithoutNotify(Color c);

  void awake() override { sync(); }
  void onPointerDown(const PointerEventData& e) override;
  void onBeginDrag(const PointerEventData& e) override;
  void onDrag(const PointerEventData& e) override;
  void onPointerUp(const PointerEventData& e) override;

 private:
  enum class Part { None, Hue, Square };
  Part partAt(Vector2 screen) const;
  void setFromPointer(Vector2 screen);
  void change(Hsv next);
  void sync();
  bool canUse() const;
  Hsv hsv_;
  Part dragging_ = Part::None;
};

}  // namespace sb
