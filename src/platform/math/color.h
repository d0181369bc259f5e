// RGBA colors with components in [0, 1] (not clamped), the usual named constants and hex parsing.
#pragma once

#include <string>
#include <string_view>

namespace sb {

struct Color {
  float r = 0, g = 0, b = 0, a = 1;

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  /// Yellow is not pure: (1, 235/255, 4/255).
  static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
  static constexpr Color cyan() { return {0, 1, 1, 1}; }
  static constexpr Color magenta() { return {1, 0, 1, 1}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }

  /// "#RRGGBB" (opaque) or "#RRGGBBAA", hex digits in either case. Anything else gives white and sets
  /// *ok to false; *ok is set to true on success.
  static Color fromHex(std::string_view text, bool* ok = nullptr);
  /// "#RRGGBBAA" in upper case, components clamped to [0, 1] and rounded to the nearest 1/255.
  std::string toHex() const;
};

constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
/// Componentwise (tinting), alpha included.
constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
constexpr Color operator*(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
constexpr Color operator*(float s, Color c) { return c * s; }
constexpr Color operator/(Color c, float s) { return {c.r / s, c.g / s, c.b / s, c.a / s}; }
/// Exact.
constexpr bool operator==(Color x, Color y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; }
constexpr bool operator!=(Color x, Color y) { return !(x == y); }

constexpr Color lerpUnclamped(Color x, Color y, float t) { return x + (y - x) * t; }
/// t is clamped to [0, 1].
constexpr Color lerp(Color x, Color y, float t) { return lerpUnclamped(x, y, t < 0 ? 0 : (t > 1 ? 1 : t)); }

}  // namespace sb
