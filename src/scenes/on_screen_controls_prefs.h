// The player's size and hand for the on-screen driving controls, applied to their built layout.
#pragma once

namespace sb {
class Engine;
class Object;
}  // namespace sb

namespace game {

/// The smallest and largest size of the on-screen controls, times their designed size.
inline constexpr float kMinOnScreenControlsScale = 0.6f, kMaxOnScreenControlsScale = 1.5f;

/// Scales the controls under `controls` (and the horn's place) about their screen corners and, for the left
/// hand, mirrors them and the HUD's speed and gear across the screen.
void applyOnScreenControlsPrefs(sb::Engine& engine, sb::Object& canvas, sb::Object& controls);

}  // namespace game
