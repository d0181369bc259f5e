// The render world's registry and the per-frame particle step and visibility pass.
#include "platform/render/render_world.h"

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"

namespace sb {

template <class T>
std::vector<T*> RenderWorld::live(std::vector<Ref<T>>& refs) {
  std::erase_if(refs, [](const Ref<T>& r) { return !r; });
  std::vector<T*> out;
  out.reserve(refs.size());
  for (const Ref<T>& r : refs) out.push_back(r.get());
  return out;
}

void RenderWorld::add(Camera& camera) { cameras_.emplace_back(camera); }
void RenderWorld::add(Light& light) { lights_.emplace_back(light); }
void RenderWorld::add(Renderer& renderer) { renderers_.emplace_back(renderer); }
void RenderWorld::add(ParticleSystem& system) { particles_.emplace_back(system); }

std::vector<Camera*> RenderWorld::cameras() { return live(cameras_); }
std::vector<Light*> RenderWorld::lights() { return live(lights_); }
std::vector<Renderer*> RenderWorld::renderers() { return live(renderers_); }
std::vector<ParticleSystem*> RenderWorld::particleSystems() { return live(particles_); }

void RenderWorld::update(float /*dt*/) {
  const std::vector<Ref<ParticleSystem>> systems = particles_;
  for (const Ref<ParticleSystem>& ref : systems) {
    ParticleSystem* s = ref.get();
    if (!s || !s->isActiveAndEnabled()) continue;
    s->step(s->useUnscaledTime ? engine().time().unscaledDeltaTime() : engine().time().deltaTime());
  }
}

void RenderWorld::lateUpdate(float /*dt*/) { updateVisibility(); }

void RenderWorld::updateVisibility() {
  std::vector<Ref<Camera>> cams;
  for (Camera* c : cameras())
    if (c->isActiveAndEnabled()) cams.emplace_back(c);
  // Clip planes are built once per camera rather than once per renderer; a handler may move or destroy a
  // camera, so they are built afresh after any handler ran.
  std::vector<Frustum> frusta(cams.size());
  bool anySees = false;
  auto takeFrusta = [&] {
    anySees = false;
    for (std::size_t i = 0; i < cams.size(); ++i) {
      Camera* c = cams[i].get();
      frusta[i] = c ? c->frustum() : Frustum{};
      anySees = anySees || !frusta[i].empty;
    }
  };
  takeFrusta();
  live(renderers_);
  // A handler may add renderers or cameras; walk a copy and re-check every reference.
  const std::vector<Ref<Renderer>> snapshot = renderers_;
  for (const Ref<Renderer>& ref : snapshot) {
    Renderer* r = ref.get();
    if (!r) continue;
    bool visible = false;
    if (anySees && r->isActiveAndEnabled() && r->hasContent()) {
      const Bounds b = r->bounds();
      const int layer = r->object().layer();
      for (std::size_t i = 0; i < cams.size() && !visible; ++i)
        visible = !frusta[i].empty && cams[i]->seesLayer(layer) && frusta[i].intersects(b);
    }
    if (visible == r->visible_) continue;
    r->visible_ = visible;
    Ref<Object> owner(&r->object());
    for (std::size_t i = 0; owner && i < owner->components().size(); ++i) {
      Component* c = owner->components()[i].get();
      if (c->destroyed()) continue;
      if (visible) guarded(*c, "onBecameVisible", [&] { c->onBecameVisible(); });
      else guarded(*c, "onBecameInvisible", [&] { c->onBecameInvisible(); });
    }
    takeFrusta();
  }
}

}  // namespace sb
