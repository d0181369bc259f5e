// Turns its object about the world up axis each frame.
#include "driving/props/finish_camera_rotation.h"

#include "platform/core/object.h"
#include "platform/core/time.h"

void FinishCameraRotation::update() {
  transform().rotate(sb::Vector3::up(), cameraRotationSpeed * time().deltaTime(), sb::Space::World);
}
