// Pointer events on 2D colliders through a camera, topmost in draw order first.
#include "platform/render2d/pointer_view2d.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/physics/2d/physics2d.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/ui/event_system.h"

namespace sb {

namespace {

// The draw order of what the pointer sees at an object: its own sprite, else the nearest one above it.
int drawOrderOf(const Object& o) {
  for (const Object* at = &o; at; at = at->parent())
    if (const auto* r = at->getComponent<Renderer>()) return r->sortingOrder;
  return 0;
}

}  // namespace

/// Hits of the 2D world under the pointer, ordered as the eye sees them: what is drawn on top comes first.
class PointerView2DRaycaster : public PointerRaycaster {
 public:
  PointerView2DRaycaster(Engine& engine, Ref<Camera> camera, std::uint32_t mask)
      : engine_(engine), camera_(camera), mask_(mask) {
    engine_.service<EventSystem>().registerRaycaster(*this);
  }
  ~PointerView2DRaycaster() override { engine_.service<EventSystem>().unregisterRaycaster(*this); }

  void raycast(Vector2 screen, std::vector<RaycastHit2DResult>& out) override {
    if (!camera_) return;
    const Vector3 eye = camera_->transform().position();
    const Vector3 w = camera_->screenToWorldPoint({screen.x, screen.y, -eye.z});
    std::vector<RaycastHit2DResult> hits;
    for (const Ref<Collider2D>& c : engine_.service<Physics2DWorld>().overlapPointAll({w.x, w.y}, mask_)) {
      if (!c) continue;
      const float z = c->transform().position().z;
      hits.push_back({Ref<Object>(c->object()), {w.x, w.y, z}, drawOrderOf(c->object()), z - eye.z});
    }
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit2DResult& a, const RaycastHit2DResult& b) {
      return a.sortingOrder != b.sortingOrder ? a.sortingOrder > b.sortingOrder : a.distance < b.distance;
    });
    out.insert(out.end(), hits.begin(), hits.end());
  }

 private:
  Engine& engine_;
  Ref<Camera> camera_;
  std::uint32_t mask_;
};

PointerView2D::PointerView2D() = default;
PointerView2D::~PointerView2D() = default;

void PointerView2D::onEnable() {
  raycaster_ = std::make_unique<PointerView2DRaycaster>(engine(), Ref<Camera>(getComponent<Camera>()), eventMask);
}

void PointerView2D::onDisable() { raycaster_.reset(); }

}  // namespace sb
