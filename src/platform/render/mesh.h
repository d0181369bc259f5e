// Meshes as shared data: the built-in primitives and custom vertex lists, with their local bounds.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/render/bounds.h"

namespace sb {

class Log;

/// The built-in shapes, sized as scene data expects: a 1-unit box, a sphere of diameter 1, a cylinder and a
/// capsule 2 units tall with radius 0.5 (along Y), a 10 x 10 plane facing up, a 1 x 1 quad facing -Z.
enum class PrimitiveType { Box, Sphere, Cylinder, Capsule, Plane, Quad, Custom };

const char* toString(PrimitiveType type);

/// Vertex data for the renderer. Triangles are index triples; a front face appears counter-clockwise on
/// screen through the camera matrices, which in this left-handed world means
/// dot(cross(b - a, c - a), outward normal) < 0.
class Mesh {
 public:
  explicit Mesh(std::string name = "Mesh") : name(std::move(name)) {}

  /// A new mesh of the primitive's shape (Custom gives an empty mesh).
  static std::shared_ptr<Mesh> primitive(PrimitiveType type);
  /// A custom mesh; triangles that index past the vertices are dropped with a log line.
  static std::shared_ptr<Mesh> custom(std::string name, std::vector<Vector3> vertices,
                                      std::vector<std::uint32_t> indices, Log* log = nullptr);

  std::string name;

  PrimitiveType type() const { return type_; }
  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<Vector3>& normals() const { return normals_; }
  const std::vector<Vector2>& uv() const { return uv_; }
  /// Per-vertex colours, multiplied with the material's colour; empty means white.
  const std::vector<Color>& colors() const { return colors_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  int triangleCount() const { return static_cast<int>(indices_.size() / 3); }
  const Bounds& bounds() const { return bounds_; }

  /// Replaces the vertices, recomputes the bounds and drops normals and uvs of the wrong count.
  void setVertices(std::vector<Vector3> vertices);
  /// False (and nothing kept past the last whole, valid triangle) when indices are out of range.
  bool setIndices(std::vector<std::uint32_t> indices, Log* log = nullptr);
  /// Ignored (false) unless there is one per vertex.
  bool setNormals(std::vector<Vector3> normals);
  bool setUv(std::vector<Vector2> uv);
  bool setColors(std::vector<Color> colors);
  /// Smooth normals from the triangles (area-weighted), facing out by the winding rule above.
  void recalculateNormals();
  void recalculateBounds();

 private:
  PrimitiveType type_ = PrimitiveType::Custom;
  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Vector2> uv_;
  std::vector<Color> colors_;
  std::vector<std::uint32_t> indices_;
  Bounds bounds_;
};

}  // namespace sb
