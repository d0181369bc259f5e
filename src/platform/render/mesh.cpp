// Built-in primitive shapes and custom mesh validation.
#include "platform/render/mesh.h"

#include <cmath>

#include "platform/core/log.h"

namespace sb {
namespace {

/// Segments around the round primitives; enough for smooth silhouettes at screen sizes the game uses.
constexpr int kSegments = 24;
/// Rings from pole to pole of the sphere (half of them per capsule cap).
constexpr int kRings = 16;

// Collects a shape's vertices and triangles before they become a mesh. The shape functions below
// append vertices and connect them by index; Mesh::primitive then moves the arrays out. v, n and
// uv grow together, so one index addresses all three, and a vertex must be added before a triangle
// names it, because tri reads its position and normal.
struct Builder {
  std::vector<Vector3> v, n;
  std::vector<Vector2> uv;
  std::vector<std::uint32_t> idx;

  std::uint32_t add(Vector3 p, Vector3 normal, Vector2 t) {
    v.push_back(p), n.push_back(normal), uv.push_back(t);
    return static_cast<std::uint32_t>(v.size() - 1);
  }
  void tri(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    // Orient every triangle by the winding rule against its vertices' normals.
    Vector3 face = cross(v[b] - v[a], v[c] - v[a]);
    Vector3 normal = n[a] + n[b] + n[c];
    // A front face needs a negative dot product, so a positive one means the corners run the wrong
    // way. Callers can therefore list corners in either direction, provided the normals they added
    // point outwards.
    if (dot(face, normal) > 0) std::swap(b, c);
    idx.insert(idx.end(), {a, b, c});
  }
  // Takes the corners in order around the edge and splits along a-c. The limit applies to the
  // square of twice the area. On a sphere's first ring all positions coincide, so a meets b and
  // only a, c, d is kept; at the last ring c meets d and only a, b, c is.
  void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    // Skip the degenerate halves at poles.
    if (cross(v[b] - v[a], v[c] - v[a]).sqrMagnitude() > 1e-12f) tri(a, b, c);
    if (cross(v[c] - v[a], v[d] - v[a]).sqrMagnitude() > 1e-12f) tri(a, c, d);
  }
  /// A grid of rings (each kSegments + 1 vertices, the seam doubled) joined one to the next.
  void joinRings(std::uint32_t first, int rings) {
    const std::uint32_t stride = kSegments + 1;
    for (int r = 0; r + 1 < rings; ++r)
      for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(kSegments); ++s) {
        // With a stride of 25, first = 0, r = 0 and s = 0 give the quad 0, 1, 26, 25. s ends at
        // 23, so s + 1 reaches the doubled seam vertex 24 without wrapping.
        std::uint32_t a = first + r * stride + s;
        quad(a, a + 1, a + stride + 1, a + stride);
      }
  }
  // Angles run from +Z towards +X. With radialNormals, normalTilt.x is the outward share and
  // normalTilt.y the upward share; otherwise normalTilt is the normal of the whole ring.
  void ring(float y, float radius, Vector3 normalTilt, float v01, bool radialNormals) {
    // The <= adds a 25th vertex at the first one's place with u = 1. Sharing the first would run
    // the texture backwards from 23/24 to 0 across the last segment.
    for (int s = 0; s <= kSegments; ++s) {
      float a = 2 * kPi * static_cast<float>(s) / kSegments;
      Vector3 dir{std::sin(a), 0, std::cos(a)};
      Vector3 normal = radialNormals ? (dir * normalTilt.x + Vector3{0, normalTilt.y, 0}).normalized() : normalTilt;
      add({dir.x * radius, y, dir.z * radius}, normal, {static_cast<float>(s) / kSegments, v01});
    }
  }
  // The rim gets its own vertices because it needs the flat normal and disc-shaped uvs, which
  // keeps the edge with the side sharp. The sign of ny also decides the winding, through tri.
  void cap(float y, float radius, float ny) {
    std::uint32_t centre = add({0, y, 0}, {0, ny, 0}, {0.5f, 0.5f});
    std::uint32_t first = static_cast<std::uint32_t>(v.size());
    for (int s = 0; s <= kSegments; ++s) {
      float a = 2 * kPi * static_cast<float>(s) / kSegments;
      add({std::sin(a) * radius, y, std::cos(a) * radius}, {0, ny, 0},
          {0.5f + std::sin(a) * 0.5f, 0.5f + std::cos(a) * 0.5f});
    }
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(kSegments); ++s) tri(centre, first + s, first + s + 1);
  }
};

void box(Builder& b) {
  const Vector3 axes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
  for (int axis = 0; axis < 3; ++axis)
    for (float side : {1.f, -1.f}) {
      // Each face owns its four corners, 24 in all, so its normal stays flat. For axis 0 and side
      // 1, n is +X, u is +Y, w is +Z and i0 lies at (0.5, -0.5, -0.5).
      Vector3 n = axes[axis] * side, u = axes[(axis + 1) % 3], w = axes[(axis + 2) % 3];
      Vector3 c = n * 0.5f;
      std::uint32_t i0 = b.add(c - u * 0.5f - w * 0.5f, n, {0, 0});
      std::uint32_t i1 = b.add(c + u * 0.5f - w * 0.5f, n, {1, 0});
      std::uint32_t i2 = b.add(c + u * 0.5f + w * 0.5f, n, {1, 1});
      std::uint32_t i3 = b.add(c - u * 0.5f + w * 0.5f, n, {0, 1});
      b.quad(i0, i1, i2, i3);
    }
}

/// Rings of a sphere of radius 0.5 from the north pole down; a non-zero `offset` lifts the northern half by +offset and
/// drops the southern half by -offset (the capsule), doubling the equator.
void roundBody(Builder& b, float offset) {
  std::uint32_t first = static_cast<std::uint32_t>(b.v.size());
  int rings = 0;
  auto addRing = [&](float phi, float y) {
    float r = std::sin(phi) * 0.5f;
    Vector3 tilt{std::sin(phi), std::cos(phi), 0};
    b.ring(y, r, tilt, 1.f - phi / kPi, true);
    ++rings;
  };
  if (offset == 0) {
    for (int i = 0; i <= kRings; ++i) {
      float phi = kPi * static_cast<float>(i) / kRings;
      addRing(phi, std::cos(phi) * 0.5f);
    }
  } else {
    // Each half gets 9 rings, both including phi = pi/2. With offset 0.5 those two equators lie at
    // y = 0.5 and y = -0.5, and joinRings, taking all 18 rings as one run, makes the straight wall
    // between them.
    const int half = kRings / 2;
    for (int i = 0; i <= half; ++i) {
      float phi = kPi / 2 * static_cast<float>(i) / half;
      addRing(phi, std::cos(phi) * 0.5f + offset);
    }
    for (int i = 0; i <= half; ++i) {
      float phi = kPi / 2 + kPi / 2 * static_cast<float>(i) / half;
      addRing(phi, std::cos(phi) * 0.5f - offset);
    }
  }
  b.joinRings(first, rings);
}

void cylinder(Builder& b) {
  std::uint32_t first = static_cast<std::uint32_t>(b.v.size());
  // The two side rings must be added back to back, as joinRings expects the second one 25 vertices
  // after the first.
  b.ring(1, 0.5f, {1, 0, 0}, 1, true);
  b.ring(-1, 0.5f, {1, 0, 0}, 0, true);
  b.joinRings(first, 2);
  b.cap(1, 0.5f, 1);
  b.cap(-1, 0.5f, -1);
}

void plane(Builder& b) {
  // 10 x 10 cells over 10 x 10 units, as scene data sizes ground tiles.
  const int cells = 10;
  std::uint32_t first = static_cast<std::uint32_t>(b.v.size());
  for (int z = 0; z <= cells; ++z)
    for (int x = 0; x <= cells; ++x)
      b.add({static_cast<float>(x) - 5.f, 0, static_cast<float>(z) - 5.f}, Vector3::up(),
            {static_cast<float>(x) / cells, static_cast<float>(z) / cells});
  for (std::uint32_t z = 0; z < static_cast<std::uint32_t>(cells); ++z)
    for (std::uint32_t x = 0; x < static_cast<std::uint32_t>(cells); ++x) {
      // Rows hold 11 vertices, so a + 11 is in the next row and a + 12 is diagonally opposite a.
      // The cell at x = 2, z = 1 starts at first + 13.
      std::uint32_t a = first + z * (cells + 1) + x;
      b.quad(a, a + 1, a + cells + 2, a + cells + 1);
    }
}

void quad(Builder& b) {
  Vector3 n = Vector3::back();
  std::uint32_t i0 = b.add({-0.5f, -0.5f, 0}, n, {0, 0});
  std::uint32_t i1 = b.add({0.5f, -0.5f, 0}, n, {1, 0});
  std::uint32_t i2 = b.add({0.5f, 0.5f, 0}, n, {1, 1});
  std::uint32_t i3 = b.add({-0.5f, 0.5f, 0}, n, {0, 1});
  b.quad(i0, i1, i2, i3);
}

}  // namespace

const char* toString(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Box: return "Cube";
    case PrimitiveType::Sphere: return "Sphere";
    case PrimitiveType::Cylinder: return "Cylinder";
    case PrimitiveType::Capsule: return "Capsule";
    case PrimitiveType::Plane: return "Plane";
    case PrimitiveType::Quad: return "Quad";
    case PrimitiveType::Custom: return "Custom";
  }
  return "Custom";
}

std::shared_ptr<Mesh> Mesh::primitive(PrimitiveType type) {
  Builder b;
  switch (type) {
    case PrimitiveType::Box: box(b); break;
    case PrimitiveType::Sphere: roundBody(b, 0); break;
    case PrimitiveType::Cylinder: cylinder(b); break;
    case PrimitiveType::Capsule: roundBody(b, 0.5f); break;
    case PrimitiveType::Plane: plane(b); break;
    case PrimitiveType::Quad: quad(b); break;
    case PrimitiveType::Custom: break;
  }
  auto mesh = std::make_shared<Mesh>(toString(type));
  mesh->type_ = type;
  // Direct assignment skips the setters' count checks; the counts match because Builder::add fills
  // all three arrays. The bounds must then be computed explicitly.
  mesh->vertices_ = std::move(b.v);
  mesh->normals_ = std::move(b.n);
  mesh->uv_ = std::move(b.uv);
  mesh->indices_ = std::move(b.idx);
  mesh->recalculateBounds();
  return mesh;
}

std::shared_ptr<Mesh> Mesh::custom(std::string name, std::vector<Vector3> vertices, std::vector<std::uint32_t> indices,
                                   Log* log) {
  auto mesh = std::make_shared<Mesh>(std::move(name));
  // The order matters: setIndices checks against the vertices already stored and would drop every
  // triangle if it ran first, and the normals need both.
  mesh->setVertices(std::move(vertices));
  mesh->setIndices(std::move(indices), log);
  mesh->recalculateNormals();
  return mesh;
}

void Mesh::setVertices(std::vector<Vector3> vertices) {
  vertices_ = std::move(vertices);
  // Only the count is compared, so data of a matching count survives even when the positions
  // changed; call recalculateNormals after moving vertices.
  if (normals_.size() != vertices_.size()) normals_.clear();
  if (uv_.size() != vertices_.size()) uv_.clear();
  if (colors_.size() != vertices_.size()) colors_.clear();
  // Triangles naming a vertex that no longer exists are removed. Going from 4 vertices to 3 keeps
  // 0, 1, 2 but drops 0, 2, 3.
  std::vector<std::uint32_t> kept;
  for (std::size_t i = 0; i + 2 < indices_.size(); i += 3)
    if (indices_[i] < vertices_.size() && indices_[i + 1] < vertices_.size() && indices_[i + 2] < vertices_.size())
      kept.insert(kept.end(), {indices_[i], indices_[i + 1], indices_[i + 2]});
  indices_ = std::move(kept);
  recalculateBounds();
}

// A false result still replaces the old triangles: valid triples are kept, including those after a
// bad one. Seven good indices give two triangles, a dropped leftover and false.
bool Mesh::setIndices(std::vector<std::uint32_t> indices, Log* log) {
  bool ok = indices.size() % 3 == 0;
  indices_.clear();
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    if (indices[i] >= vertices_.size() || indices[i + 1] >= vertices_.size() || indices[i + 2] >= vertices_.size()) {
      ok = false;
      continue;
    }
    indices_.insert(indices_.end(), {indices[i], indices[i + 1], indices[i + 2]});
  }
  if (!ok && log)
    log->error("Mesh '" + name + "': triangle indices out of range or not in threes; bad triangles dropped");
  return ok;
}

bool Mesh::setNormals(std::vector<Vector3> normals) {
  if (normals.size() != vertices_.size()) return false;
  normals_ = std::move(normals);
  return true;
}

bool Mesh::setUv(std::vector<Vector2> uv) {
  if (uv.size() != vertices_.size()) return false;
  uv_ = std::move(uv);
  return true;
}

bool Mesh::setColors(std::vector<Color> colors) {
  // An empty list is refused too while the mesh has vertices, and a refusal leaves the current
  // colours in place.
  if (colors.size() != vertices_.size()) return false;
  colors_ = std::move(colors);
  return true;
}

void Mesh::recalculateNormals() {
  std::vector<Vector3> n(vertices_.size());
  for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
    std::uint32_t a = indices_[i], b = indices_[i + 1], c = indices_[i + 2];
    // The winding rule puts the outward normal against the cross product.
    Vector3 face = -cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    // The cross product's length is twice the triangle's area, so leaving it unnormalized here
    // makes larger triangles weigh more in the sum.
    n[a] += face, n[b] += face, n[c] += face;
  }
  for (Vector3& v : n) v = v.normalized();
  normals_ = std::move(n);
}

void Mesh::recalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = {};
    return;
  }
  // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
  Vector3 lo = vertices_[0], hi = vertices_[0];
  for (const Vector3& v : vertices_) lo = min(lo, v), hi = max(hi, v);
  bounds_ = Bounds::fromMinMax(lo, hi);
}

}  // namespace sb
