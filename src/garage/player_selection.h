// In a driving level: shows the bus chosen in the garage and hides the others.
#pragma once

#include <vector>

#include "platform/core/component.h"

class PlayerSelection : public sb::Component {
  SB_COMPONENT(PlayerSelection)
 public:
  /// The level's buses, in the garage's order.
  std::vector<sb::Ref<sb::Object>> players;
  int playerIndex = 0;

  void awake() override;
  void start() override;
};
