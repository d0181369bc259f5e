// Eases the object towards the lean the input axes ask for, keeping its yaw.
#include "driving/props/movescript.h"

#include "platform/core/input.h"
#include "platform/core/object.h"
#include "platform/core/time.h"

void movescript::update() {
  const float v = input().getAxis("Vertical");
  const float h = input().getAxis("Horizontal");
  sb::Transform& t = transform();
  const sb::Quaternion goal = sb::Quaternion::euler(v * _x, t.localEulerAngles().y, h * _z);
  t.setRotation(sb::lerp(t.rotation(), goal, time().deltaTime()));
}
