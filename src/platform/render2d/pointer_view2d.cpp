// Pointer events on 2D colliders through a camera.
#include "platform/render2d/pointer_view2d.h"

#include "platform/core/engine.h"
#include "platform/physics/2d/physics2d_raycaster.h"
#include "platform/render/camera.h"

namespace sb {

PointerView2D::PointerView2D() = default;
PointerView2D::~PointerView2D() = default;

void PointerView2D::onEnable() {
  Ref<Camera> camera(getComponent<Camera>());
  Engine& e = engine();
  const float z = transform().position().z;
  raycaster_ = std::make_unique<Physics2DRaycaster>(
      e,
      [camera, z](Vector2 screen) {
        if (!camera) return screen;
        const Vector3 w = camera->screenToWorldPoint({screen.x, screen.y, -z});
        return Vector2{w.x, w.y};
      },
      z);
  raycaster_->eventMask = eventMask;
}

void PointerView2D::onDisable() { raycaster_.reset(); }

}  // namespace sb
