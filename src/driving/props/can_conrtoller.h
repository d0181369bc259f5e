// The showroom camera's orbit around the displayed vehicle, easing its speed and field of view.
#pragma once

#include "platform/core/component.h"

class CanConrtoller : public sb::Component {
  SB_COMPONENT(CanConrtoller)
 public:
  sb::Ref<sb::Object> target;
  /// Scales the orbit: the turn settles at rotateSpeed × kStepScale degrees per frame.
  float rotateSpeed = 5;

  /// Degrees per frame per unit of rotateSpeed, as the showroom always had it (a per-frame turn).
  static constexpr float kStepScale = 0.02f;
  /// Per second: how fast the orbit speed eases towards its goal.
  static constexpr float kEaseRate = 10;
  /// Degrees; the field of view the main camera eases back to.
  static constexpr float kFieldOfView = 60;

  void update() override;

  /// Degrees turned in the last frame.
  float orbitStep() const { return x_; }

 private:
  float x_ = 0;
};
