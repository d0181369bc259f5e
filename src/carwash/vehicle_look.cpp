// How a wash vehicle shows its animator's flags.
#include "carwash/vehicle_look.h"

#include <cmath>
#include <string>

#include "platform/anim/animator.h"
#include "platform/core/object.h"
#include "platform/core/time.h"

// Reads the Animator's flags each frame and moves the vehicle's parts in code: driving spins the
// wheels and shakes the body, flying raises and lowers it, and "bTest" does both. Without an
// Animator nothing moves.
void VehicleLook::update() {
  auto* anim = getComponent<sb::Animator>();
  if (!anim) return;
  const bool drive = anim->getBool("bDrive") || anim->getBool("bTest");
  const bool fly = anim->getBool("bFlyOut") || anim->getBool("bTest");
  t_ += time().deltaTime();
  for (int w = 1; w <= 3; ++w)
    if (sb::Object* wheel = object().findChild("Wheel" + std::to_string(w) + "/AnimationHolder/Mask/Wheel"))
      if (drive) wheel->transform().rotate({0, 0, -wheelSpin * time().deltaTime()});
  if (sb::Object* body = object().findChild("Body")) {
    const float bob = drive ? 3 * std::sin(t_ * 20) : 0;
    // The added 20 keeps the lift between 0 and 40, never below the rest height.
    const float lift = fly ? 20 * std::sin(t_ * 3) + 20 : 0;
    // The position is set outright, so the body returns to its origin once the flags are off.
    body->transform().setLocalPosition({0, bob + lift, 0});
  }
}
