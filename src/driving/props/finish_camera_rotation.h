// Slowly circles the finish camera about the world vertical.
#pragma once

#include "platform/core/component.h"

class FinishCameraRotation : public sb::Component {
  SB_COMPONENT(FinishCameraRotation)
 public:
  /// Degrees per second.
  float cameraRotationSpeed = 0;

  void update() override;
};
