// The walking surface of a driving scene (pavements and parks as the "NPC" area, roads as "Road") and
// walking agents on it.
#pragma once

namespace sb {
class Engine;
class Object;
struct NavGeometry;
class NavAreas;
class Log;
}  // namespace sb

namespace game {

struct WorldLayout;
class GroundHeight;

/// Area names of the driving scenes' walking surface.
inline constexpr const char* kNpcArea = "NPC";
inline constexpr const char* kRoadArea = "Road";

/// The walkable geometry of a world: ground or terrain, roads, pavements and parks on top, buildings blocking.
sb::NavGeometry walkingGeometry(const WorldLayout& world, const GroundHeight& ground, sb::NavAreas& areas,
                                sb::Log& log);
/// Builds the scene's walking surface once, while the scene is built.
void buildWalkingSurface(sb::Engine& engine, const WorldLayout& world, const GroundHeight& ground);
/// Gives a person a walking agent on that surface, free to cross roads (a passenger walks to the bus door).
void addWalkingAgent(sb::Object& person, float metresPerSecond);

}  // namespace game
