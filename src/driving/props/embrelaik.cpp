// Keeps the left hand on the umbrella during the animator's IK pass.
#include "driving/props/embrelaik.h"

#include "platform/anim/animator.h"
#include "platform/core/object.h"

// Replaces an animator assigned beforehand; if none is found, the IK pass returns at once.
void embrelaik::start() { animator = getComponent<sb::Animator>(); }

void embrelaik::onAnimatorIK(int /*layerIndex*/) {
  sb::Animator* a = animator.get();
  if (!a) return;
  // Zero weights leave the limb to the played animation.
  if (!ikActive) {
    for (sb::AvatarIKGoal goal : {sb::AvatarIKGoal::LeftHand, sb::AvatarIKGoal::LeftFoot}) {
      a->setIKPositionWeight(goal, 0);
      a->setIKRotationWeight(goal, 0);
    }
    return;
  }
  sb::Object* hand = leftHandObj.get();
  if (!hand) return;
  // Weight 1 puts the hand fully on the target, whose pose is read again on each pass so the hand
  // follows a moving handle.
  a->setIKPositionWeight(sb::AvatarIKGoal::LeftHand, 1);
  a->setIKRotationWeight(sb::AvatarIKGoal::LeftHand, 1);
  a->setIKPosition(sb::AvatarIKGoal::LeftHand, hand->transform().position());
  a->setIKRotation(sb::AvatarIKGoal::LeftHand, hand->transform().rotation());
}
