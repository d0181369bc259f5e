// sRGB to linear, the deficiency matrices, and CIELAB through XYZ (D65).
#include "platform/ui/colour_vision.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sb {

namespace {

using Matrix = std::array<std::array<float, 3>, 3>;

// Machado et al. 2009, severity 1.0.
constexpr Matrix kProtanopia{{{0.152286f, 1.052583f, -0.204868f},
                              {0.114503f, 0.786281f, 0.099216f},
                              {-0.003882f, -0.048116f, 1.051998f}}};
// Each row sums to about 1, so greys keep their colour: 0.367322 + 0.860646 - 0.227968 = 1.
constexpr Matrix kDeuteranopia{{{0.367322f, 0.860646f, -0.227968f},
                                {0.280085f, 0.672501f, 0.047413f},
                                {-0.011820f, 0.042940f, 0.968881f}}};
constexpr Matrix kTritanopia{{{1.255528f, -0.076749f, -0.178779f},
                              {-0.078411f, 0.930809f, 0.147602f},
                              {0.004733f, 0.691367f, 0.303900f}}};

// The matrices and XYZ work on light, not on encoded values: an sRGB 0.5 is only about 0.214 in
// linear terms.
float toLinear(float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); }
float toSrgb(float v) {
  // The matrices have negative entries, so results can leave 0..1: pure red under protanopia gives
  // a linear blue of -0.003882, which becomes 0.
  v = std::clamp(v, 0.f, 1.f);
  return v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1 / 2.4f) - 0.055f;
}

std::array<float, 3> apply(const Matrix& m, std::array<float, 3> v) {
  std::array<float, 3> out{};
  for (int r = 0; r < 3; ++r) out[r] = m[r][0] * v[0] + m[r][1] * v[1] + m[r][2] * v[2];
  return out;
}

// Alpha plays no part, so colours that differ only in opacity compare as equal.
std::array<float, 3> lab(Color c) {
  const std::array<float, 3> lin{toLinear(c.r), toLinear(c.g), toLinear(c.b)};
  constexpr Matrix kToXyz{
      {{0.4124f, 0.3576f, 0.1805f}, {0.2126f, 0.7152f, 0.0722f}, {0.0193f, 0.1192f, 0.9505f}}};
  auto xyz = apply(kToXyz, lin);
  constexpr float kWhite[3] = {0.95047f, 1.f, 1.08883f};
  // The straight piece replaces the cube root near zero, where that grows too steep. For black f
  // gives 16/116, so lightness comes out as 116 * 16/116 - 16 = 0.
  auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.f / 116; };
  const float fx = f(xyz[0] / kWhite[0]), fy = f(xyz[1] / kWhite[1]), fz = f(xyz[2] / kWhite[2]);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

}  // namespace

std::string_view colourVisionName(ColourVision v) {
  switch (v) {
    case ColourVision::Typical:
      return "typical";
    case ColourVision::Protanopia:
      return "protanopia";
    case ColourVision::Deuteranopia:
      return "deuteranopia";
    case ColourVision::Tritanopia:
      return "tritanopia";
  }
  return "?";
}

Color simulate(Color c, ColourVision v) {
  const Matrix* m = v == ColourVision::Protanopia     ? &kProtanopia
                    : v == ColourVision::Deuteranopia ? &kDeuteranopia
                    : v == ColourVision::Tritanopia   ? &kTritanopia
                                                      : nullptr;
  // Typical vision returns the input itself, without the rounding of a trip through linear and
  // back.
  if (!m) return c;
  const auto out = apply(*m, {toLinear(c.r), toLinear(c.g), toLinear(c.b)});
  return {toSrgb(out[0]), toSrgb(out[1]), toSrgb(out[2]), c.a};
}

// Straight-line distance in Lab: black against white gives about 100, nearly all of it lightness.
float deltaE(Color a, Color b) {
  const auto p = lab(a), q = lab(b);
  return std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) +
                   (p[2] - q[2]) * (p[2] - q[2]));
}

}  // namespace sb
