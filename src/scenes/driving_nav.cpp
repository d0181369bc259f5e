// The walking surface of a driving scene and walking agents.
//
// The engine's walking-surface package (nav/) is not in this build yet; until it is, people have no agent
// and the surface is not built, so a boarding passenger stands at the stop. Both functions keep their
// callers unchanged for when it arrives.
#include "scenes/driving_nav.h"

#include "platform/core/object.h"

namespace game {

void buildWalkingSurface(sb::Engine& /*engine*/, const WorldLayout& /*world*/, const GroundHeight& /*ground*/) {}

void addWalkingAgent(sb::Object& /*person*/, float /*metresPerSecond*/) {}

}  // namespace game
