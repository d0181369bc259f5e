// Markings laid along each road between the crossings at its ends; kerbs and paving per pavement.
#include "art/road_model.h"

#include <cmath>

#include "art/mesh_builder.h"

namespace art {

namespace {

constexpr float kLine = 0.15f;        ///< m, width of a painted line
constexpr float kDash = 3, kGap = 3;  ///< m of a centre dash and of the gap after it
constexpr float kStripe = 0.6f;       ///< m, width of a zebra stripe (and of the gap between)
constexpr float kCrossing = 3.5f;     ///< m, depth of a zebra crossing
constexpr float kPaving = 2.5f;       ///< m between paving joints

}  // namespace

std::shared_ptr<sb::Mesh> roadMarkingsMesh(const RoadMarkingsDef& d) {
  MeshBuilder b;
  auto height = [&](Vector2 p) { return (d.ground ? d.ground(p.x, p.y) : 0) + d.lift; };
  // A flat strip on the road, from along-distance a to b and across-offset c0 to c1.
  auto strip = [&](Vector2 origin, Vector2 dir, Vector2 side, float a, float bb, float c0, float c1,
                   Color col) {
    auto at = [&](float u, float v) {
      const Vector2 p = origin + dir * u + side * v;
      return Vector3{p.x, height(p), p.y};
    };
    b.face({at(a, c0), at(bb, c0), at(bb, c1), at(a, c1)}, Vector3::up(), col);
  };
  const float half = d.width / 2;
  for (const RoadSegment& r : d.roads) {
    const Vector2 delta = r.to - r.from;
    const float length = delta.magnitude();
    if (length < d.width * 2) continue;
    const Vector2 dir = delta / length, side{dir.y, -dir.x};
    // Junctions take half a road width at each end; crossings sit just beyond them.
    const float start = half + 1, end = length - half - 1;
    for (float at : {start, end - kCrossing})
      for (float v = -half + 0.6f; v + kStripe <= half - 0.4f; v += 2 * kStripe)
        strip(r.from, dir, side, at, at + kCrossing, v, v + kStripe, d.paint);
    const float lineStart = start + kCrossing + 1, lineEnd = end - kCrossing - 1;
    for (float u = lineStart; u + kDash <= lineEnd; u += kDash + kGap)
      strip(r.from, dir, side, u, u + kDash, -kLine / 2, kLine / 2, d.centre);
    for (float v : {-half + 0.5f, half - 0.5f - kLine})
      strip(r.from, dir, side, lineStart, lineEnd, v, v + kLine, d.paint);
  }
  return b.build("RoadMarkings");
}

std::shared_ptr<sb::Mesh> kerbMesh(const KerbDef& d) {
  MeshBuilder b;
  for (const Pavement& p : d.pavements) {
    b.place({p.at.x, 0, p.at.y}, sb::Quaternion::euler(0, p.yaw, 0));
    const float hx = p.size.x / 2, hz = p.size.y / 2, w = d.width, h = d.height + 0.02f;
    b.box({0, h / 2, hz - w / 2}, {p.size.x, h, w}, d.stone);
    b.box({0, h / 2, -hz + w / 2}, {p.size.x, h, w}, d.stone);
    b.box({hx - w / 2, h / 2, 0}, {w, h, p.size.y - 2 * w}, d.stone);
    b.box({-hx + w / 2, h / 2, 0}, {w, h, p.size.y - 2 * w}, d.stone);
    // Joints in the paving: thin lighter lines just above the surface.
    const float y = d.height + 0.005f;
    for (float x = -hx + kPaving; x < hx - w; x += kPaving)
      b.face(
          {{x - 0.03f, y, -hz + w}, {x + 0.03f, y, -hz + w}, {x + 0.03f, y, hz - w}, {x - 0.03f, y, hz - w}},
          Vector3::up(), d.paving);
    for (float z = -hz + kPaving; z < hz - w; z += kPaving)
      b.face(
          {{-hx + w, y, z - 0.03f}, {hx - w, y, z - 0.03f}, {hx - w, y, z + 0.03f}, {-hx + w, y, z + 0.03f}},
          Vector3::up(), d.paving);
    b.resetPlacement();
  }
  return b.build("Kerbs");
}

}  // namespace art
