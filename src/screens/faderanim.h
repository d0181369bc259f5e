// Hides its own object when the fade animation that calls it ends.
#pragma once

#include "platform/core/component.h"

class faderanim : public sb::Component {
  SB_COMPONENT(faderanim)
  SB_OPERATIONS(faderanim)
 public:
  static void declareOperations(sb::OperationBuilder<faderanim>& ops);

  void faderoff();
};
