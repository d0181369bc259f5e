// Scene events of a driving level: the passenger boards when the stop is served and alights at the drop
// point; route checkpoints move the route on as the bus passes them.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

class PassengerControl;
class LevelHandler;
class Checkpoint;

namespace game {

/// On the level's root: watches the stops that the bus's trigger zones serve.
class DrivingLevelEvents : public sb::Component {
  SB_COMPONENT(DrivingLevelEvents)
 public:
  sb::Ref<PassengerControl> passenger;
  sb::Ref<sb::Object> pickpoint;
  /// Where the passenger walks after alighting (a "destination" trigger).
  sb::Ref<sb::Object> destination;
  /// Shown once the drop point is served.
  sb::Ref<sb::Object> finish;
  /// Seconds from serving the stop to the boarding order: the stop first sets the bus down on its mark,
  /// and the passenger heads for the door where it will then be.
  float boardingDelay = 0.6f;  ///< s

  bool boardingOrdered() const { return boarded_; }
  bool alightingOrdered() const { return alighted_; }

  void start() override;
  void update() override;

 private:
  bool boarded_ = false, dropShown_ = false, alighted_ = false;
  float sinceServed_ = -1;  // seconds since the stop was served; negative before
};

/// On each route checkpoint: the bus passing the current one moves the route on.
class RouteGate : public sb::Component {
  SB_COMPONENT(RouteGate)
 public:
  void onTriggerEnter(sb::Collider& other) override;
};

}  // namespace game
