// A tool button of the wash: its id, its five stars and its glow when it is the tool to take next.
#pragma once

#include "platform/core/component.h"

/// On the button's object, beside a Button and an Animator with the trigger "Glow". The stars are the
/// children "Stars/Star1" to "Stars/Star5" (images shown as they are lit).
class ButtonSelectTool : public sb::Component {
  SB_COMPONENT(ButtonSelectTool)
 public:
  /// 1 to 11
  int toolId = 0;

  void start() override;
  void update() override;

  /// Lights stars 1 to n (at most five).
  void AddStar(int n);
  void ResetAllStars();
  int stars() const { return stars_; }

 private:
  void showStars();
  int stars_ = 0;
};
