// The Detour objects behind a NavSurface, shared by the surface and the agents (nav sources only).
#pragma once

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <deque>
#include <utility>
#include <vector>

#include "platform/nav/nav_surface.h"

namespace sb {

struct NavSurface::Impl {
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  struct Triangle {
    Vector3 a, b, c;
    int area;
  };
  std::vector<Triangle> triangles;  // the detail mesh, for triangulation and random points
  std::vector<float> cumulativeArea;
  mutable std::deque<std::pair<int, dtQueryFilter>> filters_;  // a deque: handed-out references stay put

  ~Impl();
  /// The filter that lets through the areas of the mask. Made once per mask and kept: making one fills
  /// Detour's table of area costs, a cost the agents would otherwise pay on every query of every frame.
  const dtQueryFilter& filter(int areaMask) const;
  /// The nearest polygon to p within the half extents; 0 for none.
  dtPolyRef nearest(const Vector3& p, const float* halfExtents, int areaMask, Vector3& onSurface) const;
  /// Corners of a path from a known polygon; the status of the search.
  NavPathStatus corners(dtPolyRef startRef, const Vector3& start, const Vector3& end, int areaMask,
                        std::vector<Vector3>& out) const;
};

namespace detail {
/// Detour's float triples.
struct F3 {
  float v[3];
  explicit F3(const Vector3& p) : v{p.x, p.y, p.z} {}
  F3() : v{0, 0, 0} {}
  Vector3 vec() const { return {v[0], v[1], v[2]}; }
};
}  // namespace detail

}  // namespace sb
