// Spins an object about its own axes at a set rate per axis (wheels of props, fans, coins).
#pragma once

#include "platform/core/component.h"
#include "platform/math/vector.h"

class vRotateObject : public sb::Component {
  SB_COMPONENT(vRotateObject)
 public:
  /// Degrees per second about the object's own x, y and z axes.
  sb::Vector3 rotationSpeed;

  void update() override;
};
