// The HUD's fuel and happiness bars made readable without colour: a safe palette, a pattern and a label.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/math/color.h"

namespace sb {
class Image;
}

/// Fuel: a light orange; happiness: a dark blue. They differ in lightness as well as hue, which is what
/// survives protanopia, deuteranopia and tritanopia (the Okabe–Ito pair).
inline constexpr sb::Color kSafeFuelColour{0.90f, 0.62f, 0.0f, 1};
inline constexpr sb::Color kSafeHappinessColour{0.0f, 0.45f, 0.70f, 1};

/// On the HUD. When the colour-blind-safe HUD is on, recolours the bars, stripes the happiness bar and
/// writes what each bar is beside it; otherwise it does nothing.
class ColourSafeBars : public sb::Component {
  SB_COMPONENT(ColourSafeBars)
 public:
  sb::Ref<sb::Image> fuel, happiness;

  static ColourSafeBars& attach(sb::Object& hud, sb::Ref<sb::Image> fuel, sb::Ref<sb::Image> happiness);

  void start() override;
};
