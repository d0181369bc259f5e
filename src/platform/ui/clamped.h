// A float field that keeps itself within a range, so that plain assignment clamps as the UI rules want.
#pragma once

#include "platform/math/mathf.h"

namespace sb {

/// Reads and writes like a float; every write is clamped to [Min, Max] (NaN becomes Min).
template <int Min, int Max>
class ClampedFloat {
 public:
  constexpr ClampedFloat(float v = static_cast<float>(Max)) { *this = v; }  // NOLINT: reads as a float
  constexpr ClampedFloat& operator=(float v) {
    value_ = v != v ? Min : (v < Min ? Min : (v > Max ? Max : v));
    return *this;
  }
  constexpr operator float() const { return value_; }  // NOLINT
  constexpr ClampedFloat& operator+=(float d) { return *this = value_ + d; }
  constexpr ClampedFloat& operator-=(float d) { return *this = value_ - d; }

 private:
  float value_ = Max;
};

using Fraction = ClampedFloat<0, 1>;

}  // namespace sb
