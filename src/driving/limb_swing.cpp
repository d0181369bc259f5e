// LimbSwing: the standing pose turned about each shoulder and hip by the walk cycle and the forward amount.
#include "driving/limb_swing.h"

#include <cmath>

#include "platform/anim/animator.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/math/mathf.h"

void LimbSwing::start() {
  rest_.clear();
  for (const Limb& limb : limbs) {
    auto& r = rest_.emplace_back();
    for (const sb::Ref<sb::Object>& b : limb.bones)
      r.push_back(b ? Rest{b->transform().localPosition(), b->transform().localRotation()} : Rest{});
  }
}

void LimbSwing::lateUpdate() {
  // A stopped animator is a fallen walker: its bones belong to the ragdoll now.
  sb::Animator* a = animator.get();
  if (!a || !a->isActiveAndEnabled()) return;
  const float cycle = a->currentNormalizedTime(0);
  const float forward = sb::clamp01(a->getFloat("Forward"));
  const float swing = std::sin(cycle * 2 * sb::kPi) * swingDegrees * forward;
  for (std::size_t i = 0; i < limbs.size() && i < rest_.size(); ++i) {
    const sb::Quaternion turn = sb::Quaternion::angleAxis(swing * limbs[i].phase, {1, 0, 0});
    for (std::size_t k = 0; k < limbs[i].bones.size(); ++k) {
      sb::Object* bone = limbs[i].bones[k].get();
      if (!bone) continue;
      const Rest& r = rest_[i][k];
      bone->transform().setLocalPosition(limbs[i].pivot + turn * (r.position - limbs[i].pivot));
      bone->transform().setLocalRotation(turn * r.rotation);
    }
  }
}
