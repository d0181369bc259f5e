// The walking-surface service: collects walkable geometry from source components at scene load, builds the surface, drives the agents.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/service.h"
#include "platform/nav/nav_surface.h"

namespace sb {

class NavAgent;

/// Walkable (or blocking) triangles in its object's local space, with an area name.
class NavSource : public Component {
  SB_COMPONENT(NavSource)
 public:
  std::vector<Vector3> vertices;  ///< local metres
  std::vector<int> indices;       ///< three per triangle
  /// "Walkable", "Not Walkable", "Jump" or a name of the scene's own (defined on first use).
  std::string area = "Walkable";

  /// A flat rectangle of sizeX by sizeZ metres centred on the object.
  void setPlane(float sizeX, float sizeZ);
  /// A box of `size` metres centred on the object: a walkable top and blocking sides.
  void setBox(Vector3 size);

  void onEnable() override;
  void onDisable() override;

 private:
  friend class NavBuilder;
  bool boxSides_ = false;
};

/// Owns the scene's NavSurface. The surface is built once when a scene has loaded: from an explicit build
/// call made while the scene was built, else from its sources; never per frame. A scene with neither has
/// no surface. Agents answer path requests and move every frame.
class NavBuilder : public Service {
 public:
  explicit NavBuilder(Engine& engine) : Service(engine) {}

  NavBuildSettings settings;

  NavSurface& surface() { return surface_; }
  const NavSurface& surface() const { return surface_; }
  NavAreas& areas() { return areas_; }
  /// The area's number, or -1 for an unknown name; 1 << number is its mask bit.
  int getAreaFromName(std::string_view name) const { return areas_.getAreaFromName(name); }

  /// Builds the surface from world-space geometry. The same geometry and settings as the surface already
  /// built (a level replayed or the next level of the same scene) reuse it instead of building again.
  bool build(const NavGeometry& geometry);
  /// Builds the surface from every active NavSource.
  bool buildFromSources();
  /// Number of builds so far (a build per frame would be a fault).
  int buildCount() const { return builds_; }

  void sceneLoaded() override;
  void preUpdate(float dt) override;
  void update(float dt) override;

 private:
  friend class NavSource;
  friend class NavAgent;
  std::vector<Ref<NavSource>> sources_;
  std::vector<Ref<NavAgent>> agents_;
  std::vector<Ref<NavAgent>> agentSnapshot_;  // reused each frame, so a frame allocates nothing
  NavSurface surface_;
  NavAreas areas_;
  int builds_ = 0;
  std::uint64_t builtFrom_ = 0;  // hash of the geometry and settings of the surface now held; 0 none
  int buildsAtLastLoad_ = 0;  // an explicit build during a scene's construction wins over its sources
};

}  // namespace sb
