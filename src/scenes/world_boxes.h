// Boxes with colliders that the driving worlds are built of: ground slabs, blocks and trigger zones.
#pragma once

#include <string>

#include "platform/core/builder.h"
#include "platform/math/color.h"
#include "scenes/driving_props.h"

namespace sb {
class BoxCollider;
}

namespace game {

/// A root slab `size` m square and 1 m thick whose top is at y = 0, so that ground and decks meet flush;
/// drawn as a child `skin` in `color`.
sb::ObjectBuilder groundSlab(sb::Engine& engine, PropKit& kit, const std::string& name, const std::string& skin,
                             float size, sb::Color color);
/// A solid box of `size` (m) standing on `box`'s origin, drawn as a child `skin` in `color`.
void standingBlock(sb::Engine& engine, PropKit& kit, sb::ObjectBuilder box, const std::string& skin, sb::Vector3 size,
                   sb::Color color);
/// A trigger box of `size` (m) standing on `zone`'s origin, so that a vehicle on the ground is inside it.
sb::BoxCollider& standingZone(sb::ObjectBuilder zone, sb::Vector3 size);

}  // namespace game
