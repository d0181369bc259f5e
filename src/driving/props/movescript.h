// Tilts an object with the driving axes (a menu model that leans as the player steers).
#pragma once

#include "platform/core/component.h"

class movescript : public sb::Component {
  SB_COMPONENT(movescript)
 public:
  /// Degrees of pitch at full "Vertical" input.
  float _x = 20;
  /// Degrees of roll at full "Horizontal" input.
  float _z = 20;

  void update() override;
};
