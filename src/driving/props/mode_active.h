// Ends a "touch to start" overlay: hides the screen and stops the overlay's animation.
#pragma once

#include "platform/core/component.h"

class ModeActive : public sb::Component {
  SB_COMPONENT(ModeActive)
  SB_OPERATIONS(ModeActive)
 public:
  sb::Ref<sb::Object> screen;

  static void declareOperations(sb::OperationBuilder<ModeActive>& ops);

  void NoTouchOff();
};
