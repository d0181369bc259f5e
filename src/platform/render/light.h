// Lights: directional, point and spot sources that the renderer shades with.
#pragma once

#include "platform/core/component.h"
#include "platform/math/color.h"

namespace sb {

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

/// A light source; directional lights shine along the object's forward axis.
class Light : public Component {
  SB_COMPONENT(Light)
 public:
  LightType type = LightType::Directional;
  Color color = Color::white();
  float intensity = 1;     ///< multiplier of color
  float range = 10;        ///< units, point and spot lights
  float spotAngle = 30;    ///< full cone angle, degrees
  LightShadows shadows = LightShadows::None;
  int cullingMask = ~0;    ///< bit per object layer lit

  void awake() override;
};

}  // namespace sb
