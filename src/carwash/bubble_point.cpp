// A bubble point on the vehicle.
#include "carwash/bubble_point.h"

#include "platform/anim/animator.h"
#include "platform/core/object.h"
#include "platform/physics/2d/collider2d.h"
#include "platform/render/renderer.h"

// Copies the animator's state on layer 0 to the components once a frame: the sprite is on just in
// "show" and the collider just in "activate", so shown() can read the foam from the sprite alone.
void BubblePoint::lateUpdate() {
  auto* anim = getComponent<sb::Animator>();
  if (!anim) return;
  const auto state = anim->getCurrentAnimatorStateInfo(0);
  const bool foam = state.isName("show");
  if (auto* sprite = getComponent<sb::SpriteRenderer>()) sprite->setEnabled(foam);
  if (auto* collider = getComponent<sb::CircleCollider2D>()) collider->setEnabled(state.isName("activate"));
}

bool BubblePoint::shown() const {
  auto* sprite = getComponent<sb::SpriteRenderer>();
  return sprite && sprite->enabled();
}
