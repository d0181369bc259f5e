// Turns its object about its own up axis each frame.
#include "driving/props/rotation.h"

#include "platform/core/object.h"
#include "platform/core/time.h"

void Rotation::update() { transform().rotate(sb::Vector3::up(), rotateSpeed * time().deltaTime(), sb::Space::Self); }
