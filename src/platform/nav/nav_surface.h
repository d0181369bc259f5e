// A walking surface built with Recast from triangles tagged with areas, and its queries: nearest point, paths, random points.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math/vector.h"

namespace sb {

class Log;
class Random;

/// Areas are numbered 0..15; a mask has bit i for area i. Poly flags in Detour are 16 bits wide.
inline constexpr int kNavMaxAreas = 16;
inline constexpr int kNavAllAreas = -1;

/// The names of the areas. 0 "Walkable", 1 "Not Walkable" (never part of the surface), 2 "Jump".
class NavAreas {
 public:
  NavAreas();
  /// The area's number, or -1 for an unknown name.
  int getAreaFromName(std::string_view name) const;
  /// The number of `name`, adding it if new; -1 (and a log line) when all 16 are taken.
  int define(std::string_view name, Log& log);
  const std::string& name(int area) const;
  static constexpr int kNotWalkable = 1;

 private:
  std::vector<std::string> names_;
};

/// Triangles in world metres, each with an area number.
struct NavGeometry {
  std::vector<Vector3> vertices;
  std::vector<int> indices;  ///< three per triangle, counter-clockwise seen from above
  std::vector<int> areas;    ///< one per triangle

  void addTriangle(Vector3 a, Vector3 b, Vector3 c, int area);
  /// A quad a-b-c-d (counter-clockwise seen from above) as two triangles.
  void addQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, int area);
  /// An axis-aligned box: its top is walkable in `area`, its sides block.
  void addBox(Vector3 min, Vector3 max, int area);
  void append(const NavGeometry& other);
};

/// How the surface is cut from the geometry.
struct NavBuildSettings {
  float cellSize = 0.25f;      ///< metres, horizontal voxel size
  float cellHeight = 0.2f;     ///< metres, vertical voxel size
  float agentRadius = 0.5f;    ///< metres kept clear of walls
  float agentHeight = 2;       ///< metres of headroom needed
  float agentMaxClimb = 0.4f;  ///< metres of step the agents take
  float agentMaxSlope = 45;    ///< degrees
  float regionMinSize = 8;     ///< metres squared; smaller islands are dropped
  float edgeMaxLength = 40;    ///< metres
  float edgeMaxError = 1.3f;   ///< voxels a simplified border may stray
  float detailSampleDistance = 6;  ///< voxels between height samples
  float detailSampleMaxError = 1;  ///< voxels of height error
  int maxSearchNodes = 8192;   ///< nodes a path search may open
};

struct NavHit {
  Vector3 position;
  float distance = 0;  ///< metres from the query point
  int area = 0;
  int mask = 0;  ///< 1 << area
};

enum class NavPathStatus { Complete, Partial, Invalid };

struct NavPath {
  NavPathStatus status = NavPathStatus::Invalid;
  std::vector<Vector3> corners;  ///< from the start to the end, both included
  /// Metres along the corners.
  float length() const;
};

struct NavTriangulation {
  std::vector<Vector3> vertices;
  std::vector<int> indices;
  std::vector<int> areas;  ///< one per triangle
};

/// A built surface. Every query on an empty surface gives nothing (and no crash).
class NavSurface {
 public:
  NavSurface();
  ~NavSurface();
  NavSurface(const NavSurface&) = delete;
  NavSurface& operator=(const NavSurface&) = delete;

  /// Replaces the surface; false (and a log line) when the geometry gives none.
  bool build(const NavGeometry& geometry, const NavBuildSettings& settings, Log& log);
  /// The built surface as bytes for a cache; empty when there is none.
  std::string tileData() const;
  /// Replaces the surface with bytes from tileData() of a surface built with `settings`; false (and a log
  /// line) when Detour refuses them. Damage Detour cannot see is the cache's to catch (it checksums).
  bool loadTileData(std::string_view bytes, const NavBuildSettings& settings, Log& log);
  void clear();
  bool valid() const;
  /// Rises at every build and clear, so holders of surface positions know to look again.
  std::uint32_t version() const { return version_; }
  const NavBuildSettings& settings() const { return settings_; }

  /// The nearest surface point within `maxDistance` metres on an area in the mask.
  std::optional<NavHit> samplePosition(Vector3 point, float maxDistance, int areaMask = kNavAllAreas) const;
  /// A path between the surface points nearest the ends (searched within pathEndSearch).
  NavPath calculatePath(Vector3 from, Vector3 to, int areaMask = kNavAllAreas) const;
  /// The surface's triangles (its detail mesh).
  NavTriangulation triangulation() const;
  /// The smallest and largest corner of the box around the surface's triangles, read without copying them.
  std::optional<std::pair<Vector3, Vector3>> bounds() const;
  /// A point drawn uniformly over the surface's area on the masked areas.
  std::optional<Vector3> randomPoint(Random& random, int areaMask = kNavAllAreas) const;

  /// Metres searched around a path's ends and an agent's place for the surface (half sizes).
  static constexpr std::array<float, 3> kEndSearch{2, 4, 2};

  struct Impl;
  Impl* impl() const { return impl_.get(); }

 private:
  bool adopt(unsigned char* data, int size, Log& log);  // takes Detour tile data (dtAlloc'd) over
  std::unique_ptr<Impl> impl_;
  NavBuildSettings settings_;
  std::uint32_t version_ = 0;
};

}  // namespace sb
