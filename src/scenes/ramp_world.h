// The ramp stunt world: the ground to fall onto, each level's track and pickups, the vehicles.
#pragma once

#include <memory>

#include "scenes/driving_props.h"
#include "scenes/ramp_layout.h"

class GamePlay;

namespace game {

/// Builds the ground, every level (the first shown, the rest hidden) and the finish, into `gp`'s records.
void buildRampLevels(sb::Engine& engine, const RampLayout& layout, GamePlay& gp, PropKit& kit);
/// Builds the vehicles of the layout, hidden, into `gp.Player`; each can build itself again (a revive).
void buildRampVehicles(sb::Engine& engine, const RampLayout& layout, GamePlay& gp, std::shared_ptr<PropKit> kit);
/// One car of the layout on its own (shown, engine off), for scenes other than the stunt course.
sb::Object& buildRampVehicle(sb::Engine& engine, const RampVehicle& def, PropKit& kit);
/// The course's daylight: a clear sky and one sun casting soft shadows.
void buildRampDaylight(sb::Engine& engine);
/// One deck, ramp or hurdle of track under `root`.
void buildRampPiece(sb::Engine& engine, PropKit& kit, sb::Object& root, const RampPiece& piece, int index);

}  // namespace game
