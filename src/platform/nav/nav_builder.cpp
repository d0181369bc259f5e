// NavSource geometry helpers and the NavBuilder service: building at scene load and driving the agents.
#include "platform/nav/nav_builder.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/nav/nav_agent.h"

namespace sb {

// Both triangles are wound to face up. Clearing boxSides_ matters when the source was a box
// before, since its flag would otherwise mark triangles from the third on as blocking.
void NavSource::setPlane(float sizeX, float sizeZ) {
  const float x = sizeX / 2, z = sizeZ / 2;
  vertices = {{-x, 0, -z}, {-x, 0, z}, {x, 0, z}, {x, 0, -z}};
  indices = {0, 1, 2, 0, 2, 3};
  boxSides_ = false;
}

// The areas addBox assigns are dropped. buildFromSources() works them out again from boxSides_ and
// the triangle order, so that the area name is looked up at build time.
void NavSource::setBox(Vector3 size) {
  NavGeometry g;
  g.addBox(size * -0.5f, size * 0.5f, 0);
  vertices = std::move(g.vertices);
  indices = std::move(g.indices);
  boxSides_ = true;
}

void NavSource::onEnable() {
  auto& b = engine().service<NavBuilder>();
  b.sources_.emplace_back(this);
}

void NavSource::onDisable() {
  // Looks the service up without requiring it, so a source can also be disabled when there is no
  // builder.
  if (auto* b = engine().findService<NavBuilder>())
    std::erase_if(b->sources_, [&](const Ref<NavSource>& r) { return r.get() == this || !r; });
}

namespace {
// Mixes in the raw bytes of settings, vertices, indices and areas. Equal content in equal order
// gives the same key; the same triangles in another order give a different one.
std::uint64_t hashOf(const NavGeometry& g, const NavBuildSettings& s) {
  static_assert(sizeof(NavBuildSettings) == 12 * 4, "settings hashed as bytes must have no padding");
  std::uint64_t h = 1469598103934665603ULL;
  auto bytes = [&](const void* p, std::size_t n) {
    auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ULL;
  };
  bytes(&s, sizeof s);
  bytes(g.vertices.data(), g.vertices.size() * sizeof(Vector3));
  bytes(g.indices.data(), g.indices.size() * sizeof(int));
  bytes(g.areas.data(), g.areas.size() * sizeof(int));
  // 0 is kept to mean "no surface" in builtFrom_.
  return h == 0 ? 1 : h;
}
}  // namespace

bool NavBuilder::build(const NavGeometry& geometry) {
  const std::uint64_t from = hashOf(geometry, settings);
  if (from == builtFrom_) {
    // builds_ never goes below 0, so -1 cannot equal it and sceneLoaded() sees an explicit build
    // although nothing was built.
    buildsAtLastLoad_ = -1;  // counts as this scene's explicit build
    return true;
  }
  // Counted before the outcome is known, so a failed explicit build also keeps sceneLoaded() from
  // turning to the sources.
  ++builds_;
  const bool ok = surface_.build(geometry, settings, engine().log());
  // A failure leaves 0 here, so the same geometry is tried again next time instead of being taken
  // as built.
  builtFrom_ = ok ? from : 0;
  return ok;
}

// Merges the sources into one world-space mesh. A source that is inactive, malformed or without
// room for its area is left out, and the others still count.
bool NavBuilder::buildFromSources() {
  NavGeometry world;
  for (const Ref<NavSource>& r : sources_) {
    NavSource* s = r.get();
    if (!s || !s->isActiveAndEnabled()) continue;
    if (s->indices.size() % 3 != 0) {
      engine().log().error("NavSource on " + s->object().path() + ": indices must come in threes; skipped");
      continue;
    }
    const int area = areas_.define(s->area, engine().log());
    if (area < 0) continue;
    const Transform& t = s->transform();
    // Each source counts its indices from 0, so they are shifted by the vertices already there:
    // with 4 present, index 2 becomes 6.
    const int base = static_cast<int>(world.vertices.size());
    for (const Vector3& v : s->vertices) world.vertices.push_back(t.transformPoint(v));
    const int n = static_cast<int>(s->vertices.size());
    bool ok = true;
    for (int i : s->indices) ok = ok && i >= 0 && i < n;
    if (!ok) {
      // Takes back the vertices just added, so a rejected source leaves no trace in the mesh or
      // its bounds.
      world.vertices.resize(static_cast<std::size_t>(base));
      engine().log().error("NavSource on " + s->object().path() + ": an index is out of range; skipped");
      continue;
    }
    for (int i : s->indices) world.indices.push_back(base + i);
    for (std::size_t k = 0; k < s->indices.size() / 3; ++k)
      // A box's first two triangles are its top; the rest are its blocking sides.
      world.areas.push_back(s->boxSides_ && k >= 2 ? NavAreas::kNotWalkable : area);
  }
  return build(world);
}

void NavBuilder::sceneLoaded() {
  std::erase_if(sources_, [](const Ref<NavSource>& r) { return !r; });
  // The count differs from the one stored at the last load when build() ran since then, or was
  // marked with -1.
  const bool explicitBuild = builds_ != buildsAtLastLoad_;
  if (!explicitBuild) {
    if (!sources_.empty())
      buildFromSources();
    else if (surface_.valid()) {
      surface_.clear();  // the old scene's surface went with it
      builtFrom_ = 0;
    }
  }
  // Must come last: buildFromSources() can change both counters, and its build must not pass for
  // an explicit one at the next load.
  buildsAtLastLoad_ = builds_;
}

void NavBuilder::preUpdate(float) {
  std::erase_if(agents_, [](const Ref<NavAgent>& r) { return !r; });
  agentSnapshot_.assign(agents_.begin(), agents_.end());  // a handler may add agents while we go
  // Each agent is tested again on its turn, as one handled earlier may have disabled or destroyed
  // it.
  for (const Ref<NavAgent>& r : agentSnapshot_)
    if (NavAgent* a = r.get(); a && a->isActiveAndEnabled()) a->answer();
}

void NavBuilder::update(float dt) {
  // Taken afresh, because agents may have come or gone since preUpdate().
  agentSnapshot_.assign(agents_.begin(), agents_.end());
  for (const Ref<NavAgent>& r : agentSnapshot_)
    if (NavAgent* a = r.get(); a && a->isActiveAndEnabled()) a->move(dt);
}

}  // namespace sb
