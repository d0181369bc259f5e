// Physics2DRaycaster: screen point to world point, then every collider there, nearest first.
#include "platform/physics/2d/physics2d_raycaster.h"

#include "platform/core/engine.h"
#include "platform/physics/2d/collider2d.h"
#include "platform/ui/event_system.h"

namespace sb {

// Answers the event system's pointer queries between construction and destruction: a replaceable
// mapping turns the screen point into a world point, Physics2DWorld filters and orders the
// colliders there, and each live one is appended as a hit.
Physics2DRaycaster::Physics2DRaycaster(Engine& engine, OrthoView2D view)
    : Physics2DRaycaster(engine, [view](Vector2 s) { return view.screenToWorld(s); }, view.cameraZ) {}

Physics2DRaycaster::Physics2DRaycaster(Engine& engine, ScreenToWorld2D toWorld, float cameraZ)
    : engine_(engine), events_(engine.service<EventSystem>()), toWorld_(std::move(toWorld)), cameraZ_(cameraZ) {
  events_.registerRaycaster(*this);
}

Physics2DRaycaster::~Physics2DRaycaster() { events_.unregisterRaycaster(*this); }

void Physics2DRaycaster::setView(OrthoView2D view) {
  // The view is captured by value, so editing the caller's copy later changes nothing.
  toWorld_ = [view](Vector2 s) { return view.screenToWorld(s); };
  cameraZ_ = view.cameraZ;
}

void Physics2DRaycaster::raycast(Vector2 screen, std::vector<RaycastHit2DResult>& out) {
  if (!toWorld_) return;
  const Vector2 world = toWorld_(screen);
  for (const Ref<Collider2D>& c : engine_.service<Physics2DWorld>().overlapPointAll(world, eventMask)) {
    Collider2D* col = c.get();
    if (!col) continue;
    // Depth is the collider's z less the camera's: z 2 with a camera at -10 gives 12.
    const float z = col->transform().position().z;
    out.push_back({Ref<Object>(col->object()), {world.x, world.y, z}, 0, z - cameraZ_});
  }
}

}  // namespace sb
