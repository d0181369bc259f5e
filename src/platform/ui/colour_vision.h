// Simulated colour-vision deficiencies and a colour difference, to check that two colours stay apart.
#pragma once

#include <string_view>

#include "platform/math/color.h"

namespace sb {

enum class ColourVision { Typical, Protanopia, Deuteranopia, Tritanopia };
std::string_view colourVisionName(ColourVision v);

/// How `c` (sRGB) looks under `v`: the full-severity matrices of Machado, Oliveira and Fernandes (2009),
/// applied in linear RGB.
Color simulate(Color c, ColourVision v);
/// CIE 1976 colour difference (ΔE*ab) of two sRGB colours under the D65 white; about 2.3 is just noticeable.
float deltaE(Color a, Color b);

}  // namespace sb
