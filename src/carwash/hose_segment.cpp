// The hose segments' limiters.
#include "carwash/hose_segment.h"

#include "platform/core/object.h"
#include "platform/physics/2d/physics2d.h"

namespace {
// Null when the segment has no hinge or the hinge has no body; both limiters then leave out the
// work that needs a neighbour.
sb::Rigidbody2D* connectedOf(const sb::Component& c) {
  auto* hj = c.getComponent<sb::HingeJoint2D>();
  return hj ? hj->connectedBody() : nullptr;
}

// Distances in the hose's own units: the hose may be drawn scaled, and its thresholds are for its links.
float hoseDistance(const sb::Component& c, sb::Vector3 a, sb::Vector3 b) {
  const sb::Object* parent = c.object().parent();
  // At a parent scale of 0.5, a world distance of 0.1 counts as 0.2 hose units.
  const float scale = parent ? parent->transform().lossyScale().x : 1.f;
  return sb::distance(sb::Vector2{a.x, a.y}, sb::Vector2{b.x, b.y}) / (scale > 0 ? scale : 1.f);
}
}  // namespace

void LimitRotation::start() {}

void LimitRotation::fixedUpdate() {
  // Keeps the segment within 20 degrees of 180: an angle of 90 becomes 160, and 250 becomes 200.
  const float z = transform().eulerAngles().z;
  if (z > 200) transform().setEulerAngles({0, 0, 200});
  else if (z < 160) transform().setEulerAngles({0, 0, 160});
  if (sb::Rigidbody2D* other = connectedOf(*this)) {
    const auto there = other->transform().position();
    const auto here = transform().position();
    // A link more than 0.1 units off is put right on its neighbour, keeping its own depth.
    if (hoseDistance(*this, here, there) > 0.1f)
      transform().setPosition({there.x, there.y, here.z});
  }
}

void SegmentDistanceScale::start() {}

void SegmentDistanceScale::update() {
  sb::Rigidbody2D* other = connectedOf(*this);
  if (!other) return;
  const float d = hoseDistance(*this, transform().position(), other->transform().position());
  // Stretches the link to cover the gap: 0.2 units give a scale of 2. The steps meet at 0.1 and
  // 0.3, where 10 * d is 1 and 3, so the length does not jump.
  transform().setLocalScale(d > 0.3f ? sb::Vector3{3, 1, 1} : d > 0.1f ? sb::Vector3{10 * d, 1, 1} : sb::Vector3{1, 1, 1});
}
