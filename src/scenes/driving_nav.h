// The walking surface of a driving scene (pavements, stops, parks as the "NPC" area) and walking agents.
#pragma once

namespace sb {
class Engine;
class Object;
}  // namespace sb

namespace game {

struct WorldLayout;
class GroundHeight;

/// Builds the scene's walking surface once, from the pavements and the ground beside the roads.
void buildWalkingSurface(sb::Engine& engine, const WorldLayout& world, const GroundHeight& ground);
/// Gives a person a walking agent on that surface.
void addWalkingAgent(sb::Object& person, float metresPerSecond);

}  // namespace game
