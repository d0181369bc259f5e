// The stunt level list: a ramp stunt level or the driving lesson, handed to the loader as persisted keys.
#pragma once

#include "platform/core/component.h"

class StuntsSelection : public sb::Component {
  SB_COMPONENT(StuntsSelection)
  SB_OPERATIONS(StuntsSelection)
 public:
  /// Levels on the list; a higher number is refused.
  int levels = 0;

  static void declareOperations(sb::OperationBuilder<StuntsSelection>& ops);

  /// Stunt level `index`, counted from 0.
  void PlayLevel(int index);
  void PlayTutorial();
  void Back();
};
