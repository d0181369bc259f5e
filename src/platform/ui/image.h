// An image: a sprite by name, tinted, drawn whole, sliced or partly filled.
#pragma once

#include <string>

#include "platform/ui/clamped.h"
#include "platform/ui/graphic.h"

namespace sb {

class Image : public Graphic {
  SB_COMPONENT(Image)
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

  /// The sprite's name; empty draws a plain rectangle in `color`.
  std::string sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  /// Which edge or corner the fill grows from (0 left / bottom / first corner, counting as the method does).
  int fillOrigin = 0;
  /// Share of the image shown when filled; kept within 0..1.
  Fraction fillAmount = 1.f;
  bool fillClockwise = true;
  bool preserveAspect = false;
};

}  // namespace sb
