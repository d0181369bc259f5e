// World-space reads and writes through the parent chain.
#include "platform/core/transform.h"

#include "platform/core/object.h"

namespace sb {

namespace {
// Divides per axis, giving 0 where the divisor is 0. A parent flattened on one axis therefore
// yields a finite local coordinate there instead of infinity or NaN.
Vector3 divide(Vector3 a, Vector3 b) {
  auto safe = [](float x, float y) { return y == 0 ? 0.f : x / y; };
  return {safe(a.x, b.x), safe(a.y, b.y), safe(a.z, b.z)};
}
}  // namespace

// Fills the mutable cache column by column: m[0..2], m[4..6] and m[8..10] are the rotated axes
// times their scale, and m[12..14] is the origin.
const Matrix4x4& Transform::buildLocalMatrix() const {
  // The rotation matrix as GLM builds it from the normalized quaternion, its columns scaled, then the origin.
  const Quaternion q = localRotation_.normalized();
  const Vector3 s = localScale_, p = localPosition_;
  const float qxx = q.x * q.x, qyy = q.y * q.y, qzz = q.z * q.z;
  const float qxz = q.x * q.z, qxy = q.x * q.y, qyz = q.y * q.z;
  const float qwx = q.w * q.x, qwy = q.w * q.y, qwz = q.w * q.z;
  float* m = localMatrix_.m;
  m[0] = (1.f - 2.f * (qyy + qzz)) * s.x, m[1] = 2.f * (qxy + qwz) * s.x, m[2] = 2.f * (qxz - qwy) * s.x;
  m[4] = 2.f * (qxy - qwz) * s.y, m[5] = (1.f - 2.f * (qxx + qzz)) * s.y, m[6] = 2.f * (qyz + qwx) * s.y;
  m[8] = 2.f * (qxz + qwy) * s.z, m[9] = 2.f * (qyz - qwx) * s.z, m[10] = (1.f - 2.f * (qxx + qyy)) * s.z;
  m[3] = m[7] = m[11] = 0;
  m[12] = p.x, m[13] = p.y, m[14] = p.z, m[15] = 1;
  // Marks the cache as current, so localMatrix() skips this build until touch() gives a new
  // version.
  localMatrixVersion_ = version_;
  return localMatrix_;
}

// Takes the maximum of the local version and the parent's chain version. With the parent at 7 and
// this at 3 the answer is 7; a write here then stamps 8 or more, so the answer rises. The
// recursion stops at the first link already asked since the last write.
std::uint64_t Transform::chainVersion() const {
  if (chainClock_ == writeClock_) return chainVersion_;
  const Transform* p = parent();
  const std::uint64_t up = p ? p->chainVersion() : 0;
  chainVersion_ = up > version_ ? up : version_;
  chainClock_ = writeClock_;
  return chainVersion_;
}

Transform* Transform::parent() const {
  Object* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

Vector3 Transform::position() const {
  const Transform* p = parent();
  if (!p) return localPosition_;
  const std::uint64_t chain = chainVersion();
  if (chain != positionAt_) {
    // The parent supplies its own cached position, rotation and scale, so only this link is
    // computed.
    worldPosition_ = p->transformPoint(localPosition_);
    positionAt_ = chain;
  }
  return worldPosition_;
}

void Transform::setPosition(Vector3 world) {
  const Transform* p = parent();
  // With a parent scale of 0 on an axis, the local coordinate there becomes 0 and the requested
  // world position may not be reached.
  localPosition_ = p ? p->inverseTransformPoint(world) : world;
  touch();
}

Quaternion Transform::rotation() const {
  const Transform* p = parent();
  if (!p) return localRotation_;
  const std::uint64_t chain = chainVersion();
  if (chain != rotationAt_) {
    worldRotation_ = p->rotation() * localRotation_;
    rotationAt_ = chain;
  }
  return worldRotation_;
}

void Transform::setRotation(Quaternion world) {
  const Transform* p = parent();
  // World rotation is parent * local, so the parent's inverse goes on the left.
  localRotation_ = (p ? p->rotation().inverse() * world : world).normalized();
  touch();
}

Vector3 Transform::lossyScale() const {
  const Transform* p = parent();
  if (!p) return localScale_;
  const std::uint64_t chain = chainVersion();
  if (chain != scaleAt_) {
    worldScale_ = scale(p->lossyScale(), localScale_);
    scaleAt_ = chain;
  }
  return worldScale_;
}

Vector3 Transform::transformPoint(Vector3 local) const {
  return position() + rotation() * scale(lossyScale(), local);
}

Vector3 Transform::inverseTransformPoint(Vector3 world) const {
  // Undoes transformPoint in reverse order: with no rotation, position 10 and scale 2, world 14
  // gives (14 - 10) / 2 = 2.
  return divide(rotation().inverse() * (world - position()), lossyScale());
}

void Transform::translate(Vector3 delta, Space space) {
  // A Self delta is rotated but not scaled, so its length is in world units.
  setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::rotate(Vector3 eulerDegrees, Space space) {
  Quaternion q = Quaternion::euler(eulerDegrees);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's own axes; the World branch multiplies on
    // the left.
    localRotation_ = (localRotation_ * q).normalized();
    touch();
  } else {
    setRotation(q * rotation());
  }
}

void Transform::rotate(Vector3 axis, float degrees, Space space) {
  Quaternion q = Quaternion::angleAxis(degrees, axis);
  if (space == Space::Self) {
    localRotation_ = (localRotation_ * q).normalized();
    touch();
  } else {
    setRotation(q * rotation());
  }
}

void Transform::rotateAround(Vector3 point, Vector3 axis, float degrees) {
  Quaternion q = Quaternion::angleAxis(degrees, axis);
  setPosition(point + q * (position() - point));
  setRotation(q * rotation());
}

void Transform::lookAt(Vector3 target, Vector3 worldUp) {
  Vector3 dir = target - position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation is kept.
  if (dir.sqrMagnitude() < 1e-12f) return;
  setRotation(Quaternion::lookRotation(dir, worldUp));
}

}  // namespace sb
