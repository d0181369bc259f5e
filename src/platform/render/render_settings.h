// A scene's look: ambient light, sky, fog and shadows, set by the scene's builder and reset at every scene load.
#pragma once

#include <memory>

#include "platform/math/color.h"
#include "platform/render/material.h"

namespace sb {

enum class FogMode { Linear, Exponential, ExponentialSquared };

/// Scene-wide look. Every scene load starts from these defaults (a neutral, softly lit day), so no scene
/// inherits the look of the one before it; a builder changes what its scene needs.
struct RenderSettings {
  /// Ambient light from the sky (upper hemisphere); horizontal surfaces facing sideways get it as is.
  Color ambientLight{0.42f, 0.45f, 0.5f, 1};
  /// Ambient light from the ground (lower hemisphere); alpha 0 derives it from ambientLight.
  Color ambientGroundColor{0, 0, 0, 0};
  bool fog = false;
  FogMode fogMode = FogMode::ExponentialSquared;
  Color fogColor{0.5f, 0.5f, 0.5f, 1};
  float fogDensity = 0.01f;       ///< per unit, exponential modes
  float fogStartDistance = 0;     ///< units, linear mode
  float fogEndDistance = 300;     ///< units, linear mode
  /// The sky at the zenith; the horizon is drawn lighter (or in the fog colour when there is fog).
  Color skyboxColor{0.5f, 0.7f, 0.9f, 1};
  std::shared_ptr<Material> skybox;
  /// A night sky: no sun disc, a dim moon, and lamps and windows glowing.
  bool night = false;
  /// How far from the camera the sun casts shadows, units (0: no sun shadows).
  float shadowDistance = 45;
  /// Shadow darkness, 0 (none) to 1 (the sun fully blocked).
  float shadowStrength = 0.85f;
};

}  // namespace sb
