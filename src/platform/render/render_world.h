// The render world: scene-wide render settings, and the registry of cameras, lights and renderers with the
// per-frame visibility pass.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/service.h"
#include "platform/math/color.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/render_settings.h"

namespace sb {

class Camera;
class Light;
class Renderer;
class ParticleSystem;

/// Keeps the drawable things of an engine; after the frame's late update it decides which renderers some
/// camera sees and tells the renderers' objects when that changes (onBecameVisible / onBecameInvisible).
/// Only renderers something listens to are decided (see Renderer::isVisible): the draw culls on its own,
/// so a town's hundreds of moving limbs and wheels cost nothing here unless a component asks about them.
class RenderWorld : public Service {
 public:
  explicit RenderWorld(Engine& engine) : Service(engine) {}

  /// The active scene's look; back to the defaults whenever a scene unloads.
  RenderSettings settings;

  void add(Camera& camera);
  void add(Light& light);
  void add(Renderer& renderer);
  void add(ParticleSystem& system);

  /// Live entries in registration order (creation order of their objects' wake-up); dead ones are dropped.
  std::vector<Camera*> cameras();
  std::vector<Light*> lights();
  std::vector<Renderer*> renderers();
  std::vector<ParticleSystem*> particleSystems();

  /// Every camera registered, dead ones included (read as null); no list is built.
  const std::vector<Ref<Camera>>& cameraRefs() const { return cameras_; }

  /// The visibility pass; runs by itself after late update, callable again by a renderer that moved things.
  void updateVisibility();

  /// Steps the particle systems of active objects (scaled or unscaled time, as each says).
  void update(float dt) override;
  void lateUpdate(float dt) override;
  void sceneUnloaded() override { settings = {}; }

 private:
  template <class T>
  static std::vector<T*> live(std::vector<Ref<T>>& refs);
  /// The cameras that will draw this frame, with their clip planes.
  void takeViews();

  /// A frustum's planes laid out to test a box against all six at once. The answer is the frustum's own,
  /// number for number: each plane is tested with the same products and sums in the same order.
  struct BoxTest {
    explicit BoxTest(const Frustum& f);
    bool intersects(const Bounds& b) const;
    // Lanes 6 and 7 are a plane every box passes.
    alignas(16) float nx[8], ny[8], nz[8], offset[8];
    // The sign bit, set where the normal points down its axis.
    alignas(16) std::uint32_t flipX[8], flipY[8], flipZ[8];
  };
  /// A camera that draws this frame, as the pass needs it. Cameras go only at the end of the frame (or in
  /// a handler, after which the views are taken again), so the pass keeps no reference to them.
  struct View {
    int cullingMask;
    BoxTest planes;
  };
  /// A renderer's handle, kept beside renderers_ so the pass looks it up without a call per renderer.
  struct Handle {
    std::uint32_t index, generation;
  };
  /// Whether some view sees the renderer this pass, the renderer's content and layer already checked.
  bool seenBySomeView(const Renderer& r, int layerBit) const;
  /// Brings followed_ up to date: new registrations are looked at; after a watch or a listener anywhere
  /// (or once dead entries have piled up) the registry is compacted and the list rebuilt.
  void followListened();
  std::vector<Handle> rendererHandles_;
  std::vector<Handle> followed_;  // the renderers something listens to, in registration order
  std::size_t scanned_ = 0;       // registrations looked at for followed_
  std::size_t compactedSize_ = 0; // the registry's size after its last compaction
  std::uint64_t watchClock_ = ~std::uint64_t{0};
  std::uint64_t listenerClock_ = ~std::uint64_t{0};
  std::vector<View> views_;  // reused from frame to frame
  bool anyView_ = false;
  int viewMask_ = 0;  // the views' culling masks together
  bool allInvisible_ = true;  // every renderer was invisible after the last pass
  bool inPass_ = false;       // dead entries are dropped only outside the pass, which walks by index

  std::vector<Ref<Camera>> cameras_;
  std::vector<Ref<Light>> lights_;
  std::vector<Ref<Renderer>> renderers_;
  std::vector<Ref<ParticleSystem>> particles_;
};

}  // namespace sb
