// The car wash's help pointer: after a pause it points at the next tool button, or shows a drag from a start mark
// to work still left on the vehicle; the statics it shares with the wash flow, the tools and the stage.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/math/vector.h"

namespace sb {
class Animator;
}

class _2DTutorial : public sb::Component {
  SB_COMPONENT(_2DTutorial)
  SB_OPERATIONS(_2DTutorial)
 public:
  /// "" (no tool), a tool state ("clean_leaves" …), "select_car", or "buttons" while a button is shown.
  static inline std::string tutorialState;
  /// No drag hint may show (no tool on, a tool dragged, the lift moving, the test drive).
  static inline bool bPause = false;
  /// seconds
  static inline float timeWaitToShowHelp = 3.f;
  /// seconds
  static inline float PeriodToShowHelp = 3.f;
  /// Whether a pop-up menu is open; the pop-up manager of the car-wash screens sets this. Unset reads as
  /// no menu open.
  static inline std::function<bool()> isMenuOpen;

  sb::Ref<sb::Animator> animTutorial;
  sb::Vector3 startPos;
  sb::Vector3 endPos;
  std::string tutorialStateOld;
  bool bHidden = true;

  /// seconds between two checks
  static constexpr float kCheckPeriod = 0.1f;
  /// degrees the hand turns about the screen axis for a button hint
  static constexpr float kButtonTurn = 120.f;

  static void ResetStatics() {
    tutorialState.clear();
    bPause = false;
    timeWaitToShowHelp = PeriodToShowHelp = 3.f;
  }

  static void declareOperations(sb::OperationBuilder<_2DTutorial>& ops);

  void start() override;

  void HidePointer();
  void StartPointing();
  void LiftPointer();
  /// Starts the drag hint of the current tool state.
  void SwitchTutorialState();
  void TestHelpPointerGameplay();
  void TestHelpPointerSelectCar();

  /// Where the drag hint of the current state would lead, or nullopt when it shows none (no start mark,
  /// nothing left to do). The bubble zig-zag reports its first leg's end.
  std::optional<sb::Vector3> dragTarget();

 private:
  bool menuOpen() const { return isMenuOpen && isMenuOpen(); }
  void trigger(const char* name);
  void showButtonHint();
  sb::Co shortHint();
  sb::Co movePointer(sb::Vector3 from, sb::Vector3 to);
  sb::Co bubbleZigZag(sb::Vector3 from);
  sb::Co leg(sb::Vector3 to);
};
