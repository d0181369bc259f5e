// The direction arrow's registration and its heading-only turn.
#include "driving/look_at.h"

#include "platform/core/transform.h"

void LookAT::awake() {
  if (ins) return;
  ins = this;
  target = &object();
}

sb::Quaternion LookAT::headingTowards(const sb::Transform& from, sb::Vector3 at) {
  const sb::Vector3 forward = at - from.position();
  // Straight above, below or at the same place there is no heading to take: keep the present one.
  sb::Quaternion q = forward.x * forward.x + forward.z * forward.z > 1e-10f ? sb::Quaternion::lookRotation(forward)
                                                                            : from.rotation();
  q.x = 0;
  q.z = 0;
  return q.normalized();
}

void LookAT::update() {
  if (!target) return;
  rot = headingTowards(transform(), target->transform().position());
  transform().setRotation(rot);
}
