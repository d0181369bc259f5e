// Guidance to the level's current goal: the direction arrow above the bus and the minimap's destination.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/object.h"

class GameController;

/// On the direction arrow (beside its LookAT). The level's own steps aim the arrow and the minimap only at
/// some stages, and the stop leads the minimap to the route's root; this keeps both on the goal in play.
class RouteGuide : public sb::Component {
  SB_COMPONENT(RouteGuide)
 public:
  /// Metres above the bus's origin at which the arrow floats: over the roof, below the chase camera.
  float height = 4.6f;
  /// The arrow's drawing; hidden while there is nothing to aim at or no bus on the road.
  sb::Ref<sb::Object> visual;

  /// What the player drives to now: the stop, then the route's current checkpoint, then the drop point, then
  /// the finish; null before the level is placed and once it is over.
  static sb::Object* currentTarget(GameController& gc);

  void update() override;
  /// Again after the frame's timed sequences, which may have set the bus down on a stop.
  void lateUpdate() override;

 private:
  void followBus();
};
