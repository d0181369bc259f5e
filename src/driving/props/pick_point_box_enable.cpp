// Enables the box collider on its own object at start.
#include "driving/props/pick_point_box_enable.h"

#include "platform/core/object.h"
#include "platform/physics/shape_colliders.h"

void PickPointBoxEnable::start() {
  if (sb::BoxCollider* box = getComponent<sb::BoxCollider>()) box->setEnabled(true);
}
