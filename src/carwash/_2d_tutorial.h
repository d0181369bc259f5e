// The car wash's help pointer: the statics the wash shares with it, and hiding the pointer.
#pragma once

#include <string>

#include "platform/core/component.h"

/// The hint logic itself comes with the tutorial screens; the wash needs the shared state and a way to
/// put the hand away.
class _2DTutorial : public sb::Component {
  SB_COMPONENT(_2DTutorial)
 public:
  static inline std::string tutorialState;
  static inline bool bPause = false;
  /// seconds
  static inline float timeWaitToShowHelp = 3.f;
  /// seconds
  static inline float PeriodToShowHelp = 3.f;

  static void ResetStatics() {
    tutorialState.clear();
    bPause = false;
    timeWaitToShowHelp = PeriodToShowHelp = 3.f;
  }

  /// Takes the hand off the screen.
  void HideTutorial();
};
