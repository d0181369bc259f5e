// An object's place in the world: local and world position, rotation and scale over its parent chain.
#pragma once

#include <cstdint>

#include "platform/math/matrix.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector.h"

namespace sb {

class Object;

enum class Space { World, Self };

class Transform {
 public:
  explicit Transform(Object& owner) : owner_(&owner) {}

  Object& object() const { return *owner_; }
  Transform* parent() const;

  Vector3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vector3 p) { localPosition_ = p; touch(); }
  Quaternion localRotation() const { return localRotation_; }
  void setLocalRotation(Quaternion q) { localRotation_ = q.normalized(); touch(); }
  Vector3 localScale() const { return localScale_; }
  void setLocalScale(Vector3 s) { localScale_ = s; touch(); }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalEulerAngles(Vector3 e) { localRotation_ = Quaternion::euler(e); touch(); }

  Vector3 position() const;
  void setPosition(Vector3 world);
  Quaternion rotation() const;
  void setRotation(Quaternion world);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void setEulerAngles(Vector3 e) { setRotation(Quaternion::euler(e)); }
  /// World scale, ignoring shear (componentwise product up the chain).
  Vector3 lossyScale() const;
  void setPositionAndRotation(Vector3 p, Quaternion q) {
    setPosition(p);
    setRotation(q);
  }

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  void setForward(Vector3 f) { setRotation(Quaternion::lookRotation(f)); }

  void translate(Vector3 delta, Space space = Space::Self);
  void rotate(Vector3 eulerDegrees, Space space = Space::Self);
  void rotate(Vector3 axis, float degrees, Space space = Space::Self);
  void rotateAround(Vector3 point, Vector3 axis, float degrees);
  /// Turns forward towards `target`, keeping world up as up.
  void lookAt(Vector3 target, Vector3 worldUp = Vector3::up());
  void lookAt(const Transform& target, Vector3 worldUp = Vector3::up()) { lookAt(target.position(), worldUp); }

  Vector3 transformPoint(Vector3 local) const;
  Vector3 inverseTransformPoint(Vector3 world) const;
  Vector3 transformDirection(Vector3 local) const { return rotation() * local; }
  Vector3 inverseTransformDirection(Vector3 world) const { return rotation().inverse() * world; }
  Vector3 transformVector(Vector3 local) const { return rotation() * scale(lossyScale(), local); }

  /// Rises with every write to the local position, rotation or scale and with every new parent, so caches
  /// of world values can tell whether this link of a parent chain changed.
  std::uint64_t version() const { return version_; }
  /// The newest version over this transform and every parent, and it rises when the object changes parent.
  /// Versions come from one clock shared by all transforms, so this rises whenever anything up the chain
  /// moves; it is remembered until the next write anywhere, so siblings share their parents' answers.
  std::uint64_t chainVersion() const;

  /// Scale, then rotation, then the local position, as an affine matrix; built again only after a write,
  /// since a moving hierarchy asks for every link of its chains many times a frame.
  const Matrix4x4& localMatrix() const {
    return localMatrixVersion_ == version_ ? localMatrix_ : buildLocalMatrix();
  }

 private:
  friend class Object;  // a new parent changes the chain
  void touch() { version_ = ++writeClock_; }
  const Matrix4x4& buildLocalMatrix() const;

  /// Counts every write to any transform; main-thread only, like the objects.
  static inline std::uint64_t writeClock_ = 0;

  Object* owner_;
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
  std::uint64_t version_ = 0;
  mutable Matrix4x4 localMatrix_;
  mutable std::uint64_t localMatrixVersion_ = ~std::uint64_t{0};  // no version a write reaches
  mutable std::uint64_t chainVersion_ = 0;
  mutable std::uint64_t chainClock_ = ~std::uint64_t{0};  // the clock when chainVersion_ was worked out
  // World values as last worked out, with the chain version they hold for: a read while nothing up the
  // chain was written returns the very floats the chain product gave, and a child's read takes its
  // parent's kept values instead of multiplying the whole chain again.
  mutable Vector3 worldPosition_;
  mutable Quaternion worldRotation_;
  mutable Vector3 worldScale_;
  mutable std::uint64_t positionAt_ = ~std::uint64_t{0};
  mutable std::uint64_t rotationAt_ = ~std::uint64_t{0};
  mutable std::uint64_t scaleAt_ = ~std::uint64_t{0};
};

}  // namespace sb
