// A bus of the garage as a scene object: body, door, handle, seats, trigger zones and minimap camera.
#pragma once

#include "scenes/bus_catalog.h"
#include "scenes/driving_props.h"

namespace game {

/// Builds the bus hidden; the level controller shows the one in play. Its first child is where the stop
/// walker walks to, beside the door.
sb::Object& buildBus(sb::Engine& engine, const BusDef& bus, int index, PropKit& kit, bool headlights);

}  // namespace game
