// The proportions every kit figure shares, so plain and dressed figures pose and sit alike.
#pragma once

namespace art::figure {

/// Metres, of a 1.8 m figure; figures of other heights scale from it.
inline constexpr float kBase = 1.8f;
inline constexpr float kHip = 0.92f, kThigh = 0.45f, kShin = 0.43f, kTorso = 0.5f, kNeck = 0.08f;
inline constexpr float kShoulderX = 0.22f, kHipX = 0.095f, kArm = 0.6f;

}  // namespace art::figure
