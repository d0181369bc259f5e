// Lays the level buttons out in one row, left to right, and widens the list's content to hold them.
#pragma once

#include "platform/core/component.h"

/// On the scroll view's content. The row is laid out before the buttons start, so that their scroll
/// positions see the final width; it is laid out again when buttons come or go.
class LevelListRow : public sb::Component {
  SB_COMPONENT(LevelListRow)
 public:
  /// Layout units of one button, across and up.
  float cellWidth = 160;
  float cellHeight = 160;
  /// Layout units between buttons and before the first and after the last.
  float spacing = 40;
  float padding = 40;

  void start() override { arrange(); }
  void lateUpdate() override;

  void arrange();

 private:
  int arranged_ = -1;
};
