// Turns its object by the per-axis rate each frame.
#include "driving/props/v_rotate_object.h"

#include "platform/core/object.h"
#include "platform/core/time.h"

void vRotateObject::update() { transform().rotate(rotationSpeed * time().deltaTime(), sb::Space::Self); }
