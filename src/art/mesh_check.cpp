// Mesh soundness by edge matching over welded positions and the signed volume of the winding.
#include "art/mesh_check.h"

#include <cmath>
#include <map>
#include <tuple>

namespace art {

namespace {

/// Positions closer than this (m) count as one when matching edges.
constexpr float kWeld = 1e-4f;

using Key = std::tuple<long, long, long>;

// Rounds to a grid of kWeld: x = 1.00003 and x = 1 both give 10000 and so count as the same.
Key keyOf(sb::Vector3 p) {
  return {std::lround(p.x / kWeld), std::lround(p.y / kWeld), std::lround(p.z / kWeld)};
}

bool finite(sb::Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

MeshReport inspect(const sb::Mesh& mesh) {
  MeshReport r;
  const auto& v = mesh.vertices();
  const auto& n = mesh.normals();
  const auto& idx = mesh.indices();
  if (idx.size() % 3 != 0) r.indicesValid = false;
  for (std::uint32_t i : idx)
    if (i >= v.size()) r.indicesValid = false;
  // The steps below read vertices through the indices, so a bad index ends the check here and the
  // other fields keep their defaults.
  if (!r.indicesValid) return r;
  for (const auto& p : v) r.finite = r.finite && finite(p);
  for (const auto& t : mesh.uv()) r.finite = r.finite && std::isfinite(t.x) && std::isfinite(t.y);
  if (n.size() != v.size()) r.normalsUnit = false;
  for (const auto& d : n) {
    r.finite = r.finite && finite(d);
    if (std::fabs(d.magnitude() - 1) > 1e-3f) r.normalsUnit = false;
  }

  std::map<Key, int> ids;
  std::vector<sb::Vector3> where;
  // Numbers welded points in order of first sight, keeping `where[id]` as the position first seen
  // for that id.
  auto weld = [&](std::uint32_t i) {
    auto [it, added] = ids.emplace(keyOf(v[i]), static_cast<int>(ids.size()));
    if (added) where.push_back(v[i]);
    return it->second;
  };
  std::map<std::pair<int, int>, int> edges;
  // Sums signed tetrahedra from the origin to each triangle. For corners at the origin and at 1 on
  // each axis, the three faces through the origin add 0 and the slanted one, wound by the engine's
  // rule, adds 1/6.
  double volume = 0;
  for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
    const sb::Vector3 a = v[idx[t]], b = v[idx[t + 1]], c = v[idx[t + 2]];
    const sb::Vector3 cr = sb::cross(b - a, c - a);
    // The outward normal is opposite to the cross product, so the enclosed volume counts negated.
    volume -= sb::dot(a, sb::cross(b, c)) / 6.0;
    if (n.size() == v.size()) {
      const sb::Vector3 normal = n[idx[t]] + n[idx[t + 1]] + n[idx[t + 2]];
      if (sb::dot(cr, normal) > 0) ++r.inwardTriangles;
    }
    int w[3] = {weld(idx[t]), weld(idx[t + 1]), weld(idx[t + 2])};
    for (int k = 0; k < 3; ++k) {
      int from = w[k], to = w[(k + 1) % 3];
      // An edge whose ends weld together has no direction to match. The other two edges of such a
      // triangle run opposite ways and cancel.
      if (from == to) continue;
      ++edges[{from, to}];
    }
  }
  // Neighbours wound alike cross their shared edge in opposite directions, so the counts balance.
  // Only the direction with the surplus is counted: a lone triangle gives 3 open edges, and two
  // triangles running the same way along an edge give 2 there.
  for (const auto& [edge, count] : edges) {
    auto back = edges.find({edge.second, edge.first});
    int opposite = back == edges.end() ? 0 : back->second;
    if (count <= opposite) continue;
    r.openEdges += count - opposite;
    if (r.someOpenEdges.size() < 6)
      r.someOpenEdges.emplace_back(where[static_cast<std::size_t>(edge.first)],
                                   where[static_cast<std::size_t>(edge.second)]);
  }
  r.volume = static_cast<float>(volume);
  return r;
}

}  // namespace art
