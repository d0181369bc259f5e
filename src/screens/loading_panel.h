// A loading overlay that runs the game clock and takes itself away after a while.
#pragma once

#include "platform/core/component.h"

class loadingPanel : public sb::Component {
  SB_COMPONENT(loadingPanel)
 public:
  /// Seconds of game time the overlay stays.
  static constexpr float kLifetime = 7.f;

  void start() override;
};
