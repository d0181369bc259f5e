// Finds the objects whose 2D colliders lie under a screen point, so pointer events reach them.
#pragma once

#include <cstdint>

#include "platform/physics/2d/physics2d_world.h"
#include "platform/ui/pointer_event.h"

namespace sb {

class EventSystem;

/// A pointer raycaster over the 2D world, seen through an orthographic view or any screen-to-world
/// mapping. It registers with the engine's EventSystem while it lives; destroy it before its engine.
class Physics2DRaycaster : public PointerRaycaster {
 public:
  Physics2DRaycaster(Engine& engine, OrthoView2D view);
  /// `cameraZ` (world metres) is where hit distances are measured from.
  Physics2DRaycaster(Engine& engine, ScreenToWorld2D toWorld, float cameraZ = -10);
  ~Physics2DRaycaster() override;
  Physics2DRaycaster(const Physics2DRaycaster&) = delete;
  Physics2DRaycaster& operator=(const Physics2DRaycaster&) = delete;

  void setView(OrthoView2D view);
  /// Only objects on these layers are hit.
  std::uint32_t eventMask = ~0u;

  void raycast(Vector2 screen, std::vector<RaycastHit2DResult>& out) override;

 private:
  Engine& engine_;
  EventSystem& events_;
  ScreenToWorld2D toWorld_;
  float cameraZ_;
};

}  // namespace sb
