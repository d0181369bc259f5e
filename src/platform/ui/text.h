// A text label.
#pragma once

#include <string>

#include "platform/ui/graphic.h"

namespace sb {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

class Text : public Graphic {
  SB_COMPONENT(Text)
 public:
  std::string text;
  /// Layout units per line; with bestFit, the largest size that fits, up to this.
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool bestFit = false;
  /// The font's name; empty is the default font.
  std::string font;
};

}  // namespace sb
