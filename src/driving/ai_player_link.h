// Hands the pedestrians' manager the bus in play as its `player`, so far pedestrians can be despawned.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

/// On a child of each bus: the one that is active names its bus as the manager's player.
class AIPlayerLink : public sb::Component {
  SB_COMPONENT(AIPlayerLink)
 public:
  sb::Ref<sb::Object> bus;

  void update() override;
};
