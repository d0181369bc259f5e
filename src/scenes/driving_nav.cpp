// The walking surface of a driving scene and walking agents.
#include "scenes/driving_nav.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/math/mathf.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_builder.h"
#include "scenes/driving_world.h"

namespace game {

namespace {

// Turns a world layout into quads tagged with navigation areas, builds the walking surface from
// them and gives people agents to move on it. The ground comes first, then roads, pavements, parks
// and buildings as turned boxes resting on it. Cell size and agent radius must be set before the
// build, whose failure is only logged.
constexpr float kCellSize = 0.5f;        ///< m; a town-sized single tile stays small and quick to build
constexpr float kAgentRadius = 0.35f;    ///< m a person keeps from walls
constexpr float kKerbHeight = 0.15f;     ///< m, as the pavements are drawn
constexpr float kRoadLift = 0.02f;       ///< m, as the roads are drawn
constexpr float kAgentAcceleration = 6;  ///< m/s²
constexpr float kAgentTurn = 360;        ///< degrees per second

/// A box of `size` centred at `base` + half its height, turned by `yaw` degrees: top in `area`, sides blocking.
void addTurnedBox(sb::NavGeometry& g, sb::Vector3 base, sb::Vector3 size, float yaw, int area) {
  // Positive yaw turns local +z towards world +x: at 90 degrees the local point (0, 1) lands at x
  // = 1, z = 0. The road yaw below relies on this direction.
  const float r = yaw * sb::kDeg2Rad, c = std::cos(r), s = std::sin(r);
  auto corner = [&](float x, float z, float y) {
    return sb::Vector3{base.x + x * c + z * s, base.y + y, base.z - x * s + z * c};
  };
  const float hx = size.x / 2, hz = size.z / 2;
  // Same corner order as the flat ground and terrain quads, so all the tops wind the same way.
  const float lx[4] = {-hx, -hx, hx, hx}, lz[4] = {-hz, hz, hz, -hz};
  sb::Vector3 top[4], bottom[4];
  for (int i = 0; i < 4; ++i) top[i] = corner(lx[i], lz[i], size.y), bottom[i] = corner(lx[i], lz[i], 0);
  g.addQuad(top[0], top[1], top[2], top[3], area);
  for (int i = 0; i < 4; ++i) {
    int j = (i + 1) % 4;
    g.addQuad(bottom[i], bottom[j], top[j], top[i], sb::NavAreas::kNotWalkable);
  }
}

void addTerrain(sb::NavGeometry& g, const WorldLayout& w, const GroundHeight& ground, int area) {
  const int n = w.terrain->resolution;
  // Fewer than two samples form no cell, and one would make the division below divide by zero.
  if (n < 2) return;
  // n samples span n - 1 cells, centred on the origin: a size of 100 with 5 samples gives 25 m
  // cells from -50 to 50.
  const float cell = w.size / static_cast<float>(n - 1), origin = -w.size / 2;
  auto at = [&](int r, int c) {
    float x = origin + static_cast<float>(c) * cell, z = origin + static_cast<float>(r) * cell;
    return sb::Vector3{x, ground.at(x, z), z};
  };
  for (int r = 0; r + 1 < n; ++r)
    for (int c = 0; c + 1 < n; ++c) g.addQuad(at(r, c), at(r + 1, c), at(r + 1, c + 1), at(r, c + 1), area);
}

}  // namespace

sb::NavGeometry walkingGeometry(const WorldLayout& w, const GroundHeight& ground, sb::NavAreas& areas, sb::Log& log) {
  sb::NavGeometry g;
  const int walkable = areas.getAreaFromName("Walkable");
  const int npc = areas.define(kNpcArea, log), road = areas.define(kRoadArea, log);
  if (w.terrain) {
    addTerrain(g, w, ground, walkable);
  } else {
    const float h = w.size / 2;
    g.addQuad({-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}, walkable);
  }
  for (const Road& r : w.roads) {
    sb::Vector2 mid = (r.from + r.to) * 0.5f;
    // Road points are 2D, their y being world z, so the angle is measured from +z: a road from (0,
    // 0) to (10, 0) gets 90 degrees.
    float yaw = std::atan2(r.to.x - r.from.x, r.to.y - r.from.y) * sb::kRad2Deg;
    // Adds half a road width beyond each end, so roads meeting at a point overlap there. A 40 m
    // road 8 m wide becomes 48 m long.
    float length = sb::distance(r.from, r.to) + w.roadWidth;
    addTurnedBox(g, ground.onGround(mid), {w.roadWidth, kRoadLift, length}, yaw, road >= 0 ? road : walkable);
  }
  for (const BoxZone& p : w.pavements)
    addTurnedBox(g, ground.onGround(p.at), {p.size.x, kKerbHeight, p.size.z}, p.yaw, npc >= 0 ? npc : walkable);
  for (const BoxZone& p : w.parks)
    addTurnedBox(g, ground.onGround(p.at), {p.size.x, kKerbHeight + 0.01f, p.size.z}, p.yaw,
                 npc >= 0 ? npc : walkable);
  // Tops are blocked as well as sides, so roofs never become walking surface.
  for (const BoxZone& b : w.buildings)
    addTurnedBox(g, ground.onGround(b.at), b.size, b.yaw, sb::NavAreas::kNotWalkable);
  return g;
}

void buildWalkingSurface(sb::Engine& engine, const WorldLayout& world, const GroundHeight& ground) {
  auto& nav = engine.service<sb::NavBuilder>();
  nav.settings.cellSize = kCellSize;
  nav.settings.agentRadius = kAgentRadius;
  if (!nav.build(walkingGeometry(world, ground, nav.areas(), engine.log())))
    engine.log().error("driving world: no walking surface; passengers will stand where they are");
}

void addWalkingAgent(sb::Object& person, float metresPerSecond) {
  auto& agent = person.addComponent<sb::NavAgent>();
  agent.speed = metresPerSecond;
  agent.acceleration = kAgentAcceleration;
  agent.angularSpeed = kAgentTurn;
}

}  // namespace game
