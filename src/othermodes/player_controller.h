// On each ramp vehicle: turns its contacts with hurdles, pickups, checkpoints, the ground and the finish
// into level events.
#pragma once

#include "platform/core/component.h"

class PlayerController : public sb::Component {
  SB_COMPONENT(PlayerController)
 public:
  void onCollisionEnter(const sb::Collision& collision) override;
  void onTriggerEnter(sb::Collider& other) override;
};
