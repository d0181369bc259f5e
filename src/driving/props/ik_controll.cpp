// Puts each limb that has a target onto it during the animator's IK pass.
#include "driving/props/ik_controll.h"

#include "platform/anim/animator.h"
#include "platform/core/object.h"

namespace {
// An unset target returns before any weight is raised; otherwise the goal would pull the limb at
// full weight towards a pose nobody set here.
void reach(sb::Animator& a, sb::AvatarIKGoal goal, const sb::Ref<sb::Object>& target) {
  sb::Object* t = target.get();
  if (!t) return;
  a.setIKPositionWeight(goal, 1);
  a.setIKRotationWeight(goal, 1);
  // World position and rotation are read anew on each pass, so the limb keeps up with a target
  // that moves.
  a.setIKPosition(goal, t->transform().position());
  a.setIKRotation(goal, t->transform().rotation());
}
void release(sb::Animator& a, sb::AvatarIKGoal goal) {
  a.setIKPositionWeight(goal, 0);
  a.setIKRotationWeight(goal, 0);
}
}  // namespace

void IkControll::start() { animator = getComponent<sb::Animator>(); }

void IkControll::onAnimatorIK(int /*layerIndex*/) {
  sb::Animator* a = animator.get();
  if (!a) return;
  if (!ikActive) {
    release(*a, sb::AvatarIKGoal::RightHand);
    release(*a, sb::AvatarIKGoal::LeftHand);
    release(*a, sb::AvatarIKGoal::RightFoot);
    release(*a, sb::AvatarIKGoal::LeftFoot);
    return;
  }
  // The gaze and the four limbs are independent: a rig with only rightHandObj set moves that hand
  // and skips the rest.
  if (sb::Object* look = lookObj.get()) {
    a->setLookAtWeight(1);
    a->setLookAtPosition(look->transform().position());
  }
  reach(*a, sb::AvatarIKGoal::RightHand, rightHandObj);
  reach(*a, sb::AvatarIKGoal::LeftHand, leftHandObj);
  reach(*a, sb::AvatarIKGoal::RightFoot, rightFoot);
  reach(*a, sb::AvatarIKGoal::LeftFoot, leftFoot);
}
