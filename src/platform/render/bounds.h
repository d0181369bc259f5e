// Axis-aligned boxes and rays: what renderers, cameras and ray casts measure the world with.
#pragma once

#include "platform/math/matrix.h"
#include "platform/math/vector.h"

namespace sb {

class Transform;

/// An axis-aligned box given by its centre and half-size.
struct Bounds {
  Vector3 center;
  Vector3 extents;  ///< half the size on each axis, units

  static Bounds fromMinMax(Vector3 min, Vector3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  Vector3 size() const { return extents * 2.f; }

  /// Faces included.
  bool contains(Vector3 p) const;
  /// Touching faces count as intersecting.
  bool intersects(const Bounds& other) const;
  /// Grows to take in p (or the other box).
  void encapsulate(Vector3 p);
  void encapsulate(const Bounds& other);
  /// The box that holds this one after `m` (an affine matrix) has moved, turned and scaled it.
  Bounds transformed(const Matrix4x4& m) const;
};

constexpr bool operator==(const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; }

/// A half-line: origin and a unit direction.
struct Ray {
  Vector3 origin;
  Vector3 direction = Vector3::forward();

  Vector3 getPoint(float distance) const { return origin + direction * distance; }
};

/// The local-to-world matrix of a transform, built up its parent chain.
Matrix4x4 localToWorldMatrix(const Transform& t);
/// `local.transformed(localToWorldMatrix(t))`, number for number, without building the matrix in memory.
Bounds worldBounds(const Bounds& local, const Transform& t);

}  // namespace sb
