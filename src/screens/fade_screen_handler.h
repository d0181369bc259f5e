// Hides its own object: the end of a fade, or any button that closes a panel.
#pragma once

#include "platform/core/component.h"

class FadeScreenHandler : public sb::Component {
  SB_COMPONENT(FadeScreenHandler)
  SB_OPERATIONS(FadeScreenHandler)
 public:
  static void declareOperations(sb::OperationBuilder<FadeScreenHandler>& ops);

  void False();
};
