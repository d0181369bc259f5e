// Flat-shaded parts wound by the engine's rule, gathered into one mesh.
#include "art/mesh_builder.h"

#include <cmath>

namespace art {

namespace {

// Reduces solid shapes to flat outlines and turns each outline into triangles in face(). Boxes go
// through block() and loft(), cylinders through cone() and loft(), slabs through loft(); balls and
// pointed cones call face() themselves. Placement, uv mapper and tint are applied as a vertex is
// added, so they must be set before the parts they should affect. Positions, normals, uvs and
// colours grow together, so one index names the same vertex in each; append() keeps to that too,
// and build() copies the arrays into a new mesh.
Vector3 anyPerpendicular(Vector3 axis) {
  // Crossing with a nearly parallel direction would give almost zero, so an axis close to vertical
  // (|y| of 0.9 or more, for a unit axis) is crossed with right instead of up.
  Vector3 other = std::fabs(axis.y) < 0.9f ? Vector3::up() : Vector3::right();
  return sb::cross(axis, other).normalized();
}

}  // namespace

// `start` is flattened into the circle's plane first; one too short to give a direction is
// replaced by a perpendicular. The first point is not repeated at the end: 4 segments give 0, 90,
// 180 and 270 degrees. Calls with the same axis and start line up point for point.
std::vector<Vector3> circle(Vector3 centre, Vector3 axis, float radius, int segments, Vector3 start) {
  axis = axis.normalized();
  Vector3 u = start.sqrMagnitude() > 1e-8f ? (start - axis * sb::dot(start, axis)).normalized()
                                           : anyPerpendicular(axis);
  Vector3 w = sb::cross(axis, u);
  std::vector<Vector3> points;
  for (int i = 0; i < segments; ++i) {
    float a = 2 * sb::kPi * static_cast<float>(i) / static_cast<float>(segments);
    points.push_back(centre + (u * std::cos(a) + w * std::sin(a)) * radius);
  }
  return points;
}

void MeshBuilder::place(Vector3 origin, sb::Quaternion rotation) {
  origin_ = origin;
  rotation_ = rotation;
}

std::uint32_t MeshBuilder::vertex(Vector3 p, Vector3 n, Color color) {
  Vector3 position = origin_ + rotation_ * p;
  Vector3 normal = (rotation_ * n).normalized();
  positions_.push_back(position);
  normals_.push_back(normal);
  // The mapper and the tint get the placed position, so a pattern can run on across parts placed
  // differently.
  uvs_.push_back(uv_ ? uv_(position, normal) : Vector2{});
  colors_.push_back(tint_ ? tint_(color, position) : color);
  return static_cast<std::uint32_t>(positions_.size() - 1);
}

void MeshBuilder::face(const std::vector<Vector3>& points, Vector3 outward, Color color) {
  if (points.size() < 3) return;
  // Newell's normal stays right for slightly bent or partly degenerate outlines.
  Vector3 n;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Vector3& a = points[i];
    const Vector3& b = points[(i + 1) % points.size()];
    n += Vector3{(a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y)};
  }
  // Slivers too thin to shade (and to normalise) are left out.
  const float length = n.magnitude();
  // The length is twice the outline's area (2 for a 1 m square). Leaving here, before vertex() is
  // called, adds no stray vertices.
  if (length < 1e-7f) return;
  n = n / length;
  if (sb::dot(n, outward) < 0) n = -n;
  std::vector<std::uint32_t> ids;
  for (const Vector3& p : points) ids.push_back(vertex(p, n, color));
  auto triangle = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c, Vector3 pa, Vector3 pb, Vector3 pc) {
    const Vector3 cr = sb::cross(pb - pa, pc - pa);
    if (cr.sqrMagnitude() < 1e-14f) return;
    // The cross product must oppose the normal, so a triangle that agrees with it is turned round.
    // Callers may therefore list an outline in either direction.
    if (sb::dot(cr, n) > 0) std::swap(b, c);
    indices_.insert(indices_.end(), {a, b, c});
  };
  // A fan from the first corner, unless a corner lies on an edge: then from the middle, so that every
  // edge of the outline belongs to exactly one triangle and meets its neighbour face edge to edge.
  bool straightCorner = false;
  // With (0,0), (1,0), (2,0), (2,1), the corner (1,0) has parallel edges and a zero cross product.
  // A fan from (0,0) would lose its first triangle as flat, leaving both halves of the bottom edge
  // without one. A doubled point is caught here as well.
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Vector3& a = points[(i + points.size() - 1) % points.size()];
    const Vector3& c = points[(i + 1) % points.size()];
    if (sb::cross(points[i] - a, c - points[i]).sqrMagnitude() < 1e-12f) straightCorner = true;
  }
  if (!straightCorner) {
    for (std::size_t i = 1; i + 1 < ids.size(); ++i)
      triangle(ids[0], ids[i], ids[i + 1], points[0], points[i], points[i + 1]);
    return;
  }
  // The average of the corners lies inside a convex outline. Five corners on this path give six
  // vertices and up to five triangles.
  Vector3 mid;
  for (const Vector3& p : points) mid += p;
  mid = mid / static_cast<float>(points.size());
  const std::uint32_t centre = vertex(mid, n, color);
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const std::size_t j = (i + 1) % ids.size();
    triangle(centre, ids[i], ids[j], mid, points[i], points[j]);
  }
}

void MeshBuilder::box(Vector3 c, Vector3 s, Color color) {
  // block() stands on its base, so the centre is lowered by half the height; the Vector2 sizes
  // hold x and z.
  block({c.x, c.y - s.y / 2, c.z}, {s.x, s.z}, {s.x, s.z}, s.y, color);
}

void MeshBuilder::block(Vector3 base, Vector2 bottom, Vector2 top, float height, Color color) {
  // Both rings start at the same corner and run the same way, because loft() joins points by their
  // position in the list.
  auto ring = [&](Vector2 size, float y) {
    float hx = size.x / 2, hz = size.y / 2;
    return std::vector<Vector3>{{base.x - hx, base.y + y, base.z - hz},
                                {base.x + hx, base.y + y, base.z - hz},
                                {base.x + hx, base.y + y, base.z + hz},
                                {base.x - hx, base.y + y, base.z + hz}};
  };
  loft({ring(bottom, 0), ring(top, height)}, color);
}

void MeshBuilder::loft(const std::vector<std::vector<Vector3>>& rings, Color color, bool capStart,
                       bool capEnd) {
  if (rings.size() < 2) return;
  const std::size_t n = rings[0].size();
  auto centreOf = [](const std::vector<Vector3>& ring) {
    Vector3 c;
    for (const Vector3& p : ring) c += p;
    return c / static_cast<float>(ring.size());
  };
  for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
    const auto& a = rings[r];
    const auto& b = rings[r + 1];
    if (a.size() != n || b.size() != n) return;
    // The middle of the band serves as an inside point: the direction from it to a side's middle
    // tells face() which way is out. This is why the rings have to be convex.
    Vector3 mid = (centreOf(a) + centreOf(b)) * 0.5f;
    for (std::size_t i = 0; i < n; ++i) {
      std::size_t j = (i + 1) % n;
      std::vector<Vector3> quad{a[i], a[j], b[j], b[i]};
      Vector3 faceMid = (a[i] + a[j] + b[i] + b[j]) * 0.25f;
      face(quad, faceMid - mid, color);
    }
  }
  const Vector3 first = centreOf(rings.front()), last = centreOf(rings.back());
  // An end cap faces away from the ring next to it. Without a cap that end stays open.
  if (capStart) face(rings.front(), first - centreOf(rings[1]), color);
  if (capEnd) face(rings.back(), last - centreOf(rings[rings.size() - 2]), color);
}

void MeshBuilder::cylinder(Vector3 from, Vector3 to, float radius, int segments, Color color) {
  cone(from, to, radius, radius, segments, color);
}

void MeshBuilder::cone(Vector3 from, Vector3 to, float baseRadius, float topRadius, int segments,
                       Color color) {
  Vector3 axis = to - from;
  if (axis.sqrMagnitude() < 1e-12f) return;
  auto base = circle(from, axis, baseRadius, segments);
  // A pointed top would be a ring of coinciding points, so the sides are made as single triangles
  // up to `to`, and only the base is capped.
  if (topRadius <= 0) {
    Vector3 mid = (from + to) * 0.5f;
    for (std::size_t i = 0; i < base.size(); ++i) {
      std::vector<Vector3> tri{base[i], base[(i + 1) % base.size()], to};
      face(tri, (tri[0] + tri[1] + tri[2]) / 3.f - mid, color);
    }
    face(base, -axis, color);
    return;
  }
  // Both circles get the same axis and no start, so their points match and the sides run straight.
  loft({base, circle(to, axis, topRadius, segments)}, color);
}

void MeshBuilder::ball(Vector3 c, Vector3 radii, int segments, int rings, Color color) {
  auto at = [&](int ring, int seg) {
    float phi = sb::kPi * static_cast<float>(ring) / static_cast<float>(rings);
    float th = 2 * sb::kPi * static_cast<float>(seg) / static_cast<float>(segments);
    return Vector3{c.x + radii.x * std::sin(phi) * std::cos(th), c.y + radii.y * std::cos(phi),
                   c.z + radii.z * std::sin(phi) * std::sin(th)};
  };
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      // At the top the first two points coincide, at the bottom the last two. Left in, they would
      // count as a straight corner and bring in a needless middle vertex. With 8 segments and 4
      // rings the ball has 16 triangular and 16 four-sided faces.
      std::vector<Vector3> pts{at(r, s), at(r, s + 1), at(r + 1, s + 1), at(r + 1, s)};
      // Pole bands are triangles: drop the doubled point.
      if (r == 0)
        pts.erase(pts.begin());
      else if (r == rings - 1)
        pts.pop_back();
      Vector3 mid;
      for (const Vector3& p : pts) mid += p;
      face(pts, mid / static_cast<float>(pts.size()) - c, color);
    }
}

void MeshBuilder::slab(const std::vector<Vector3>& outline, Vector3 normal, float thickness, Color color) {
  // Half the thickness goes to either side of the outline: 0.1 puts the two faces at -0.05 and
  // +0.05 along the normal.
  Vector3 h = normal.normalized() * (thickness / 2);
  std::vector<Vector3> back, front;
  for (const Vector3& p : outline) back.push_back(p - h), front.push_back(p + h);
  loft({back, front}, color);
}

// The uv mapper and tint are not applied here, and the winding is copied unchanged. An attribute
// whose count differs from the vertex count is replaced throughout by its default: normal up, uv
// (0, 0) or white.
void MeshBuilder::append(const sb::Mesh& mesh) {
  // Taken before the arrays grow, as it shifts the copied indices: after a box's 24 vertices,
  // index 3 becomes 27.
  const auto first = static_cast<std::uint32_t>(positions_.size());
  const bool coloured = mesh.colors().size() == mesh.vertices().size();
  const bool normals = mesh.normals().size() == mesh.vertices().size();
  const bool uvs = mesh.uv().size() == mesh.vertices().size();
  for (std::size_t i = 0; i < mesh.vertices().size(); ++i) {
    positions_.push_back(origin_ + rotation_ * mesh.vertices()[i]);
    normals_.push_back(normals ? (rotation_ * mesh.normals()[i]).normalized() : Vector3::up());
    uvs_.push_back(uvs ? mesh.uv()[i] : Vector2{});
    colors_.push_back(coloured ? mesh.colors()[i] : Color::white());
  }
  for (std::uint32_t i : mesh.indices()) indices_.push_back(first + i);
}

std::shared_ptr<sb::Mesh> MeshBuilder::build(std::string name) const {
  auto mesh = std::make_shared<sb::Mesh>(std::move(name));
  mesh->setVertices(positions_);
  mesh->setIndices(indices_);
  mesh->setNormals(normals_);
  mesh->setUv(uvs_);
  mesh->setColors(colors_);
  return mesh;
}

}  // namespace art
