// Marks the button of the thing on show (a gun type, a skin) whichever control chose it.
#pragma once

#include <functional>

#include "platform/core/component.h"
#include "platform/math/color.h"

/// On a themed button; asks `chosen` every frame.
class ChoiceHighlight : public sb::Component {
  SB_COMPONENT(ChoiceHighlight)
 public:
  std::function<bool()> chosen;
  /// Face and caption colours, plain and chosen; with `recolour` off the face keeps its colour.
  bool recolour = false;
  sb::Color face, chosenFace, caption, chosenCaption;
  /// Layout units of the ring round a chosen button (0: none) and its colour.
  float ringWidth = 0;
  sb::Color ring;

  void update() override;
};
