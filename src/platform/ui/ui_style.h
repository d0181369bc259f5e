// How a UI element looks beyond its colour: rounded corners, a soft shadow, a border, a text outline, button states.
#pragma once

#include "platform/core/component.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"

namespace sb {

/// A soft shadow under an element; a clear colour draws none.
struct UiShadow {
  Color color = Color::clear();
  /// Layout units from the element (y up: a negative y falls below it).
  Vector2 offset{0, -4};
  /// Layout units over which the shadow fades out.
  float softness = 10;
};

/// Read by the UI renderer from the element's object; elements without one draw plain.
class UiStyle : public Component {
  SB_COMPONENT(UiStyle)
 public:
  /// Layout units of corner rounding of a plain-colour image (a sprite draws square).
  float cornerRadius = 0;
  UiShadow shadow;
  /// Layout units of an inner border in borderColor; 0 draws none.
  float borderWidth = 0;
  Color borderColor = Color::clear();
  /// Share (0..1) by which the top edge is lighter than the bottom: a gentle bevel.
  float gradient = 0;

  /// Layout units of outline round each glyph of a text on this object; 0 draws none.
  float textOutline = 0;
  Color outlineColor = Color::black();
  /// A shadow under each glyph of a text on this object (its softness is unused: glyph shadows are sharp).
  UiShadow textShadow;

  /// A button's look while hovered: its colours mixed toward white by this share (0..1).
  float hoverLighten = 0.12f;
  /// While pressed: its colours darkened by this share (0..1).
  float pressDarken = 0.18f;
  /// Layout units a pressed button's face sinks.
  float pressSink = 2;
};

/// Relative luminance of a colour (sRGB components, alpha ignored), 0 black .. 1 white.
float relativeLuminance(Color c);
/// The contrast ratio of two opaque colours, 1 (same) .. 21 (black on white).
float contrastRatio(Color a, Color b);
/// `top` laid over `below` by its alpha; the result is opaque when `below` is.
Color over(Color top, Color below);

}  // namespace sb
