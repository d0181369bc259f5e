// Collider base and shape colliders: settings, local bounds and the hand-over to the world.
#include <cmath>

#include "platform/core/object.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/shape_colliders.h"

namespace sb {

namespace {
detail::BulletWorld& worldOf(Component& c) { return c.engine().service<PhysicsWorld>().bullet(); }
Vector3 absV(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
}  // namespace

void Collider::onEnable() { worldOf(*this).addCollider(*this); }
void Collider::onDisable() { worldOf(*this).removeCollider(*this); }

// Every geometry setter ends here. While the collider is out of the world there is no built shape
// to refresh, so the setter only stores its value.
void Collider::shapeChanged() {
  if (registered_) worldOf(*this).markShapeDirty(*this);
}

void Collider::setIsTrigger(bool on) {
  if (isTrigger_ == on) return;
  isTrigger_ = on;
  shapeChanged();
}

void Collider::setFriction(float coefficient) {
  friction_ = coefficient < 0 ? 0 : coefficient;
  // A body's colliders share one Bullet object, which holds a single friction value, so only the
  // collider at part 0 writes it; the others just keep theirs. A static or trigger entry has one
  // part, which always writes.
  if (entry_ && entry_->object && (entry_->kind != detail::PhysicsEntry::Kind::Body || part_ == 0))
    entry_->object->setFriction(friction_);
}

void Collider::setBounciness(float restitution) {
  // Clamped to 0..1: 1.5 becomes 1 and -0.2 becomes 0.
  bounciness_ = restitution < 0 ? 0 : (restitution > 1 ? 1 : restitution);
  if (entry_ && entry_->object && (entry_->kind != detail::PhysicsEntry::Kind::Body || part_ == 0))
    entry_->object->setRestitution(bounciness_);
}

// Walks from the collider's own object up through its parents and takes the nearest body in the
// world. A body that is not in the world is passed over and the search goes on above it.
Rigidbody* Collider::attachedRigidbody() const {
  for (const Object* o = &object(); o; o = o->parent())
    if (Rigidbody* rb = o->getComponent<Rigidbody>(); rb && rb->inWorld()) return rb;
  return nullptr;
}

// Computed from the object's current transform, not from the Bullet entry, so it also works while
// the collider is disabled.
Bounds Collider::bounds() const {
  const Bounds local = localBounds();
  const Transform& t = object().transform();
  return local.transformed(localToWorldMatrix(t));
}

void BoxCollider::setSize(Vector3 size) {
  size_ = absV(size);
  shapeChanged();
}
void BoxCollider::setCenter(Vector3 center) {
  center_ = center;
  shapeChanged();
}

void SphereCollider::setRadius(float radius) {
  radius_ = radius < 0 ? 0 : radius;
  shapeChanged();
}
void SphereCollider::setCenter(Vector3 center) {
  center_ = center;
  shapeChanged();
}
// The second value is the half-size, hence the radius and not the diameter.
Bounds SphereCollider::localBounds() const { return {center_, Vector3::one() * radius_}; }
float SphereCollider::volume() const { return 4.f / 3.f * kPi * radius_ * radius_ * radius_; }

void CapsuleCollider::setRadius(float radius) {
  radius_ = radius < 0 ? 0 : radius;
  shapeChanged();
}
void CapsuleCollider::setHeight(float height) {
  height_ = height < 0 ? 0 : height;
  shapeChanged();
}
void CapsuleCollider::setDirection(CapsuleDirection d) {
  direction_ = d;
  shapeChanged();
}
void CapsuleCollider::setCenter(Vector3 center) {
  center_ = center;
  shapeChanged();
}
Bounds CapsuleCollider::localBounds() const {
  Vector3 e = Vector3::one() * radius_;
  // Height includes both round caps, so half of it cannot drop below the radius: height 1 with
  // radius 1 gives 1, a sphere.
  const float half = std::max(height_ * 0.5f, radius_);
  // The direction's enum value doubles as the axis index, so its order must match the vector's
  // components.
  e[static_cast<int>(direction_)] = half;
  return {center_, e};
}
float CapsuleCollider::volume() const {
  // Height 2 and radius 0.5 leave a cylinder of length 1 between the caps, about 1.31 cubic units
  // in all. At or below twice the radius only the sphere remains.
  const float cylinder = std::max(0.f, height_ - 2 * radius_);
  return kPi * radius_ * radius_ * (cylinder + 4.f / 3.f * radius_);
}

void MeshCollider::setMesh(std::vector<Vector3> vertices, std::vector<std::uint32_t> indices) {
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  shapeChanged();
}
Bounds MeshCollider::localBounds() const {
  // Without this, front() on an empty list would be undefined behaviour.
  if (vertices_.empty()) return {};
  Vector3 lo = vertices_.front(), hi = lo;
  for (const Vector3& v : vertices_) lo = min(lo, v), hi = max(hi, v);
  return Bounds::fromMinMax(lo, hi);
}

void TerrainCollider::setHeights(int rows, int cols, float cellSize, std::vector<float> heights) {
  rows_ = rows;
  cols_ = cols;
  cellSize_ = cellSize;
  heights_ = std::move(heights);
  shapeChanged();
}
// One cell needs two samples each way. The range checks come first, so no negative count reaches
// the unsigned casts, and the product is taken in size_t to avoid int overflow.
bool TerrainCollider::valid() const {
  return rows_ >= 2 && cols_ >= 2 && cellSize_ > 0 &&
         heights_.size() == static_cast<std::size_t>(rows_) * static_cast<std::size_t>(cols_);
}
Bounds TerrainCollider::localBounds() const {
  if (!valid()) return {};
  float lo = heights_.front(), hi = lo;
  for (float h : heights_) lo = std::min(lo, h), hi = std::max(hi, h);
  // Samples bound the cells, so 5 columns at cell size 2 span x from 0 to 8. The grid starts at
  // the object's origin and is not centred on it.
  return Bounds::fromMinMax({0, lo, 0}, {(cols_ - 1) * cellSize_, hi, (rows_ - 1) * cellSize_});
}

}  // namespace sb
