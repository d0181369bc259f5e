// The template of one driving level, built when the level controller places it.
#pragma once

#include <memory>

#include "platform/anim/animator_controller.h"
#include "platform/core/engine.h"
#include "scenes/driving_props.h"
#include "scenes/driving_world.h"
#include "scenes/level_layout.h"

namespace game {

struct LevelContext {
  LevelLayout level;
  std::shared_ptr<GroundHeight> ground;
  std::shared_ptr<PropKit> kit;
  float roadWidth = 14;  ///< metres
};

/// Builds the level's markers, stop, passengers, route, pickups, hazards and finish under one root that
/// carries LevelPositions.
sb::Prefab makeLevelPrefab(LevelContext context);

/// The animator set-ups of the people of a level (also used by tests that board a passenger by hand).
std::shared_ptr<const sb::AnimatorControllerDef> passengerAnimator();
std::shared_ptr<const sb::AnimatorControllerDef> walkerAnimator();

/// Layer of pedestrians: they meet the bus's zones and their own destination, not the level's triggers.
inline constexpr int kPedestrianLayer = 10;

}  // namespace game
