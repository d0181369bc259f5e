// Spins an object about its own up axis (turntables, signs, pick-ups).
#pragma once

#include "platform/core/component.h"

class Rotation : public sb::Component {
  SB_COMPONENT(Rotation)
 public:
  /// Degrees per second.
  float rotateSpeed = 0;

  void update() override;
};
