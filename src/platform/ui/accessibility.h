// The player's accessibility settings: their persisted keys and the readers every layer shares.
#pragma once

namespace sb {

class Component;
class Engine;

/// Float, 1.0 to 2.0: every text is drawn this much larger.
inline constexpr const char* kTextScaleKey = "a11yTextScale";
/// Whole number, 1 on: the HUD's bars carry patterns and icons and use the colour-blind-safe palette.
inline constexpr const char* kColourSafeHudKey = "a11yColourSafeHud";
/// Whole number, 1 on: the chase camera neither lags nor sways behind the bus.
inline constexpr const char* kReducedMotionKey = "a11yReducedMotion";
/// Whole number, 1 on: signalling sounds are captioned on screen.
inline constexpr const char* kSubtitlesKey = "a11ySubtitles";

/// The smallest and largest text scale.
inline constexpr float kMinTextScale = 1.0f, kMaxTextScale = 2.0f;

/// The text scale of the component's engine, clamped (a bad stored value reads as 1).
float textScale(const Component& component);
float textScale(Engine& engine);
bool accessibilityOn(Engine& engine, const char* key);

}  // namespace sb
