// ChaseCamera: eases towards a point behind and above the target, swinging its heading round after it.
#include "platform/vehicle/chase_camera.h"

#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/ui/accessibility.h"

namespace sb {

// Places a camera behind and above its target, or at a cockpit offset in the target's space.
// update only switches the view; lateUpdate eases the heading first, derives the wanted position
// from it, then aims from where the camera actually ended up. This helper uses the target
// unchecked, so callers must have tested it.
Vector3 ChaseCamera::desiredPosition(float yawDegrees) const {
  const Object* t = target.get();
  const Vector3 back = Quaternion::euler(0, yawDegrees, 0) * Vector3::back();
  return t->transform().position() + back * distance + Vector3::up() * height;
}

void ChaseCamera::snap() {
  const Object* t = target.get();
  if (!t) return;
  yaw_ = t->transform().eulerAngles().y;
  // Clearing this makes lateUpdate take its jump branch instead of easing.
  placed_ = false;
  lateUpdate();
}

void ChaseCamera::update() {
  if (viewKey == Key::None || !input().getKeyDown(viewKey) || !target.get()) return;
  view = view == CameraView::Chase ? CameraView::Cockpit : CameraView::Chase;
  log().info(std::string("ChaseCamera: ") + (view == CameraView::Chase ? "chase" : "cockpit") + " view");
}

void ChaseCamera::lateUpdate() {
  Object* t = target.get();
  if (!t) return;
  Transform& self = transform();
  const Transform& tt = t->transform();
  if (view == CameraView::Cockpit) {
    self.setPosition(tt.transformPoint(cockpitOffset));
    self.setRotation(tt.rotation());
    // Returning to the chase view then jumps into place instead of gliding out of the cockpit.
    placed_ = false;
    return;
  }
  const float targetYaw = tt.eulerAngles().y;
  const float dt = time().deltaTime();
  // Reduced motion eases only the heading, up to the band's edge: with a band of 6, yaw 0 and
  // target 10, it closes in on 4.
  const bool reduced = reducedMotion || accessibilityOn(engine(), kReducedMotionKey);
  const bool jump = !placed_ || placedFor_.get() != t ||
                    (tt.position() - lastTargetPosition_).sqrMagnitude() > teleportDistance * teleportDistance;
  // Stored only after the jump test, which needs the previous frame's position.
  lastTargetPosition_ = tt.position();
  // Exponential easing keeps the follow independent of the frame rate.
  if (jump)
    yaw_ = targetYaw;
  else if (!reduced)
    yaw_ = lerpAngle(yaw_, targetYaw, 1 - std::exp(-turnRate * dt));
  else if (std::abs(deltaAngle(yaw_, targetYaw)) > reducedYawDeadBand)
    // Closes in on the edge of the dead band, never on every wobble of the bus.
    yaw_ = lerpAngle(yaw_, targetYaw - std::copysign(reducedYawDeadBand, deltaAngle(yaw_, targetYaw)),
                     1 - std::exp(-reducedTurnRate * dt));
  const Vector3 wanted = desiredPosition(yaw_);
  self.setPosition(jump || reduced ? wanted : lerp(self.position(), wanted, 1 - std::exp(-followRate * dt)));
  const Vector3 look = tt.position() + Vector3::up() * lookHeight - self.position();
  // A near-zero vector gives no direction to look in, so the old rotation stays.
  if (look.sqrMagnitude() > 1e-6f) self.setRotation(Quaternion::lookRotation(look));
  placed_ = true;
  placedFor_ = t;
}

}  // namespace sb
