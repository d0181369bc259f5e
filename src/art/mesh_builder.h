// Builds flat-shaded low-poly meshes from parts (boxes, blocks, cylinders, lofts) with per-vertex colours.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector.h"
#include "platform/render/mesh.h"

namespace art {

using sb::Color;
using sb::Vector2;
using sb::Vector3;

/// Texture coordinates of a point on a face, from its position and outward normal (both in mesh space).
using UvMapper = std::function<Vector2(Vector3 position, Vector3 normal)>;
/// A vertex's colour from its part's colour and its position in mesh space (shading across a part).
using Tint = std::function<Color(Color base, Vector3 position)>;

/// Every face gets its own vertices (hard edges, the low-poly look) and is wound by the engine's rule:
/// the outward normal is opposite to cross(b - a, c - a). Parts are placed by the current placement.
class MeshBuilder {
 public:
  /// Later parts are rotated by `rotation`, then moved by `origin`.
  void place(Vector3 origin, sb::Quaternion rotation = sb::Quaternion::identity());
  void resetPlacement() { place({}); }
  /// Uvs of later faces; none gives (0, 0).
  void setUvMapper(UvMapper mapper) { uv_ = std::move(mapper); }
  /// Colours of later vertices; none keeps each part's colour.
  void setTint(Tint tint) { tint_ = std::move(tint); }

  /// A flat convex face; `outward` says which side is out (only its sign against the face matters).
  void face(const std::vector<Vector3>& points, Vector3 outward, Color color);
  /// An axis-aligned box around `centre`.
  void box(Vector3 centre, Vector3 size, Color color);
  /// A box whose top is `topSize` (x, z) and bottom `bottomSize`, `height` tall, standing on `base`.
  void block(Vector3 base, Vector2 bottomSize, Vector2 topSize, float height, Color color);
  /// A closed tube through rings of points (each ring the same count, convex, in order round its axis),
  /// capped at both ends.
  void loft(const std::vector<std::vector<Vector3>>& rings, Color color, bool capStart = true,
            bool capEnd = true);
  /// A cylinder of `segments` sides between two centres.
  void cylinder(Vector3 from, Vector3 to, float radius, int segments, Color color);
  /// A cone (or a frustum when `topRadius` > 0) between two centres.
  void cone(Vector3 from, Vector3 to, float baseRadius, float topRadius, int segments, Color color);
  /// A low-poly ball: `rings` bands of `segments` faces, scaled per axis by `radii`.
  void ball(Vector3 centre, Vector3 radii, int segments, int rings, Color color);
  /// A slab of `thickness` along `normal` with the convex outline `outline` (in the slab's mid plane).
  void slab(const std::vector<Vector3>& outline, Vector3 normal, float thickness, Color color);

  /// Copies a finished mesh in, moved by the current placement (its colours, or white).
  void append(const sb::Mesh& mesh);

  bool empty() const { return indices_.empty(); }
  int triangleCount() const { return static_cast<int>(indices_.size() / 3); }
  /// The mesh so far (with bounds); the builder keeps its parts.
  std::shared_ptr<sb::Mesh> build(std::string name) const;

 private:
  std::uint32_t vertex(Vector3 localPosition, Vector3 localNormal, Color color);

  Vector3 origin_;
  sb::Quaternion rotation_ = sb::Quaternion::identity();
  UvMapper uv_;
  Tint tint_;
  std::vector<Vector3> positions_, normals_;
  std::vector<Vector2> uvs_;
  std::vector<Color> colors_;
  std::vector<std::uint32_t> indices_;
};

/// Points round a circle about `axis` through `centre`, starting in the direction of `start`.
std::vector<Vector3> circle(Vector3 centre, Vector3 axis, float radius, int segments, Vector3 start = {});

}  // namespace art
