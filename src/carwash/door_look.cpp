// The second garage's exit door.
#include "carwash/door_look.h"

#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/math/mathf.h"

// Takes the resting height as closed, then update raises the door from it by a fraction between 0
// and 1, which runs back down when the animator leaves "tOpen".
void DoorLook::start() { closedY_ = transform().localPosition().y; }

void DoorLook::update() {
  auto* anim = getComponent<sb::Animator>();
  const bool opening = anim && anim->getCurrentAnimatorStateInfo(0).isName("tOpen");
  // With openSeconds at 2, a 0.1 s frame adds 0.05; zero or less counts as one second.
  open_ = sb::moveTowards(open_, opening ? 1.f : 0.f, time().deltaTime() / (openSeconds > 0 ? openSeconds : 1));
  const auto p = transform().localPosition();
  transform().setLocalPosition({p.x, closedY_ + rise * open_, p.z});
}
