// Finds the camera the minimap shows.
#include "platform/minimap/minimap_renderer.h"

#include "platform/core/object.h"
#include "platform/render/camera.h"

namespace sb {

Camera* MinimapRenderer::camera() const {
  Object* o = cameraObject_.get();
  return o ? o->getComponentInChildren<Camera>(true) : nullptr;
}

}  // namespace sb
