// Orbits its object around the target about world up, by an eased number of degrees per frame.
#include "driving/props/can_conrtoller.h"

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/math/mathf.h"
#include "platform/render/camera.h"

void CanConrtoller::update() {
  const float dt = time().deltaTime();
  x_ = sb::lerp(x_, rotateSpeed * kStepScale, dt * kEaseRate);
  if (sb::Camera* cam = sb::Camera::main(engine())) cam->fieldOfView = sb::lerp(cam->fieldOfView, kFieldOfView, dt);
  if (sb::Object* t = target.get()) transform().rotateAround(t->transform().position(), sb::Vector3::up(), x_);
}
