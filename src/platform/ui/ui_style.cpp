// Colour measures used by the theme and its checks.
#include "platform/ui/ui_style.h"

#include <algorithm>
#include <cmath>

namespace sb {

namespace {
// Measures the luminance and contrast of colours and blends one over another. Components are made
// linear before they are weighted and summed.
float linear(float c) {
  c = std::clamp(c, 0.f, 1.f);
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
}  // namespace

float relativeLuminance(Color c) { return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b); }

float contrastRatio(Color a, Color b) {
  const float la = relativeLuminance(a), lb = relativeLuminance(b);
  // Dividing lighter by darker makes argument order irrelevant; white and black give 1.05 / 0.05 =
  // 21.
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Color over(Color top, Color below) {
  const float a = std::clamp(top.a, 0.f, 1.f);
  Color c = top * a + below * (1 - a);
  c.a = a + below.a * (1 - a);
  return c;
}

}  // namespace sb
