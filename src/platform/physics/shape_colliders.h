// The concrete collider shapes: box, sphere, capsule, static triangle mesh and height-field terrain.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/collider.h"

namespace sb {

/// A box of `size` around `center` (both in the object's space, scaled by it).
class BoxCollider : public Collider {
  SB_COMPONENT(BoxCollider)
 public:
  explicit BoxCollider(Vector3 size = Vector3::one(), Vector3 center = {}) : size_(size), center_(center) {}
  ColliderShape shape() const override { return ColliderShape::Box; }
  Vector3 size() const { return size_; }
  /// Units; negative parts are taken as their magnitude.
  void setSize(Vector3 size);
  Vector3 center() const { return center_; }
  void setCenter(Vector3 center);
  Bounds localBounds() const override { return {center_, size_ * 0.5f}; }
  float volume() const override { return size_.x * size_.y * size_.z; }

 private:
  Vector3 size_, center_;
};

/// A ball; the radius is scaled by the largest axis of the object's scale.
class SphereCollider : public Collider {
  SB_COMPONENT(SphereCollider)
 public:
  explicit SphereCollider(float radius = 0.5f, Vector3 center = {}) : radius_(radius), center_(center) {}
  ColliderShape shape() const override { return ColliderShape::Sphere; }
  float radius() const { return radius_; }
  /// Units; negative is taken as 0.
  void setRadius(float radius);
  Vector3 center() const { return center_; }
  void setCenter(Vector3 center);
  Bounds localBounds() const override;
  float volume() const override;

 private:
  float radius_;
  Vector3 center_;
};

enum class CapsuleDirection : std::uint8_t { X = 0, Y = 1, Z = 2 };

/// A capsule along one local axis; `height` counts the end caps, so it is at least 2 × radius.
class CapsuleCollider : public Collider {
  SB_COMPONENT(CapsuleCollider)
 public:
  explicit CapsuleCollider(float radius = 0.5f, float height = 2, CapsuleDirection direction = CapsuleDirection::Y,
                           Vector3 center = {})
      : radius_(radius), height_(height), direction_(direction), center_(center) {}
  ColliderShape shape() const override { return ColliderShape::Capsule; }
  float radius() const { return radius_; }
  void setRadius(float radius);
  float height() const { return height_; }
  void setHeight(float height);
  CapsuleDirection direction() const { return direction_; }
  void setDirection(CapsuleDirection d);
  Vector3 center() const { return center_; }
  void setCenter(Vector3 center);
  Bounds localBounds() const override;
  float volume() const override;

 private:
  float radius_, height_;
  CapsuleDirection direction_;
  Vector3 center_;
};

/// A static triangle mesh (roads, buildings). On a moving body it only collides with convex shapes.
class MeshCollider : public Collider {
  SB_COMPONENT(MeshCollider)
 public:
  MeshCollider() = default;
  MeshCollider(std::vector<Vector3> vertices, std::vector<std::uint32_t> indices) {
    setMesh(std::move(vertices), std::move(indices));
  }
  ColliderShape shape() const override { return ColliderShape::Mesh; }
  /// Three indices per triangle. Indices past the vertex list or a count that is not a multiple of three
  /// are logged when the mesh is built, and the bad triangles are left out.
  void setMesh(std::vector<Vector3> vertices, std::vector<std::uint32_t> indices);
  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  Bounds localBounds() const override;

 private:
  std::vector<Vector3> vertices_;
  std::vector<std::uint32_t> indices_;
};

/// A height field: `rows` × `cols` heights (row-major, rows along +Z, columns along +X), `cellSize` units
/// apart, starting at the object's origin; heights are in units above it.
class TerrainCollider : public Collider {
  SB_COMPONENT(TerrainCollider)
 public:
  TerrainCollider() = default;
  TerrainCollider(int rows, int cols, float cellSize, std::vector<float> heights) {
    setHeights(rows, cols, cellSize, std::move(heights));
  }
  ColliderShape shape() const override { return ColliderShape::Terrain; }
  /// Fewer than 2 rows or columns, a cell size of 0 or less, or a height list of the wrong length is
  /// logged when the shape is built, and the terrain collides as nothing.
  void setHeights(int rows, int cols, float cellSize, std::vector<float> heights);
  int rows() const { return rows_; }
  int cols() const { return cols_; }
  float cellSize() const { return cellSize_; }
  const std::vector<float>& heights() const { return heights_; }
  bool valid() const;
  Bounds localBounds() const override;

 private:
  int rows_ = 0, cols_ = 0;
  float cellSize_ = 1;
  std::vector<float> heights_;
};

}  // namespace sb
