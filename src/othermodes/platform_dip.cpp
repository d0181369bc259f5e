// The stand's dip, read from its animator's state every frame.
#include "othermodes/platform_dip.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/animator.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/math/mathf.h"

// Moves the stand from the progress of its animator's "Move" state, relative to the pose stored at
// start. Each frame's pose is computed afresh from that rest pose, so no error builds up over
// repeated dips.
void PlatformDip::start() {
  rest_ = transform().localPosition();
  yaw_ = transform().localEulerAngles().y;
}

void PlatformDip::lateUpdate() {
  const auto* anim = getComponent<sb::Animator>();
  if (!anim) return;
  const sb::AnimatorStateInfo state = anim->getCurrentAnimatorStateInfo(0);
  // Outside "Move" t is 1, which gives no sink and the full turn, the same pose as at rest.
  // Halfway, at 0.5, the stand is `depth` down and turned 180 of 360 degrees.
  const float t = state.isName("Move") ? std::clamp(state.normalizedTime, 0.f, 1.f) : 1.f;
  const float sink = std::sin(sb::kPi * t);
  transform().setLocalPosition(rest_ - sb::Vector3{0, depth * sink, 0});
  transform().setLocalEulerAngles({0, yaw_ + turn * t * t * (3 - 2 * t), 0});
}
