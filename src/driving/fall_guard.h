// Fails the level when the bus in play has fallen below the world's ground.
#pragma once

#include "platform/core/component.h"

/// On the world's root. The edge barrier keeps the bus in; this catches whatever still gets out.
class FallGuard : public sb::Component {
  SB_COMPONENT(FallGuard)
 public:
  /// Height in metres under which the bus counts as fallen off the map.
  float floorHeight = -10;

  void update() override;
};
