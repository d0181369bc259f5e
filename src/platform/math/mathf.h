// Scalar helpers with the game's rules: clamped lerp, no-overshoot move-towards, half-even rounding.
#pragma once

#include <cmath>
#include <limits>

namespace sb {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDeg2Rad = kPi / 180.f;
inline constexpr float kRad2Deg = 180.f / kPi;
/// The smallest positive float (a denormal), the epsilon: "greater than zero" checks.
inline constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

inline float clamp(float value, float min, float max) {
  return value < min ? min : (value > max ? max : value);
}
inline int clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
inline float clamp01(float value) { return clamp(value, 0.f, 1.f); }

inline float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
/// t is clamped to [0, 1].
inline float lerp(float a, float b, float t) { return lerpUnclamped(a, b, clamp01(t)); }
/// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
inline float inverseLerp(float a, float b, float value) {
  return a != b ? clamp01((value - a) / (b - a)) : 0.f;
}

/// 1 for zero and positive values (the game's rule), -1 otherwise.
inline float sign(float f) { return f >= 0.f ? 1.f : -1.f; }

/// Moves by at most maxDelta and never past target; a negative maxDelta moves away.
inline float moveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + sign(target - current) * maxDelta;
}

/// t wrapped into [0, length).
inline float repeat(float t, float length) { return clamp(t - std::floor(t / length) * length, 0.f, length); }
/// t bounced back and forth between 0 and length.
inline float pingPong(float t, float length) {
  t = repeat(t, length * 2.f);
  return length - std::fabs(t - length);
}

/// The shortest difference from current to target, in degrees, in (-180, 180].
inline float deltaAngle(float current, float target) {
  float delta = repeat(target - current, 360.f);
  if (delta > 180.f) delta -= 360.f;
  return delta;
}
/// lerp for angles in degrees: goes the short way round; t is clamped.
inline float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }
/// moveTowards for angles in degrees: the short way round, never past target.
inline float moveTowardsAngle(float current, float target, float maxDelta) {
  float delta = deltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  return moveTowards(current, current + delta, maxDelta);
}

/// Hermite ease between from and to; t is clamped.
inline float smoothStep(float from, float to, float t) {
  t = clamp01(t);
  t = -2.f * t * t * t + 3.f * t * t;
  return to * t + from * (1.f - t);
}

/// Critically damped spring towards target, reaching it in about smoothTime seconds; velocity (units per
/// second) is carried between calls; maxSpeed in units per second; never overshoots target.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = kInfinity);

/// Rounds half to even (2.5 -> 2, 3.5 -> 4), as the game expects.
float round(float f);
/// Half to even; NaN gives 0 and out-of-range values saturate.
int roundToInt(float f);
int floorToInt(float f);
int ceilToInt(float f);

/// Equal within a relative tolerance of 1e-6 (the game's rule).
inline bool approximately(float a, float b) {
  float scale = std::fmax(std::fabs(a), std::fabs(b));
  return std::fabs(b - a) < std::fmax(1e-6f * scale, kEpsilon * 8.f);
}

}  // namespace sb
