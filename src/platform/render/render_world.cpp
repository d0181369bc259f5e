// The render world's registry and the per-frame particle step and visibility pass.
#include "platform/render/render_world.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"

namespace sb {

template <class T>
std::vector<T*> RenderWorld::live(std::vector<Ref<T>>& refs) {
  std::vector<T*> out;
  out.reserve(refs.size());
  for (const Ref<T>& r : refs)
    if (T* t = r.get()) out.push_back(t);
  return out;
}

RenderWorld::BoxTest::BoxTest(const Frustum& f) {
  for (int i = 0; i < 8; ++i) {
    const Vector3 n = i < 6 ? f.normals[i] : Vector3::zero();
    nx[i] = n.x, ny[i] = n.y, nz[i] = n.z;
    offset[i] = i < 6 ? f.offsets[i] : 1.f;
    // The farthest corner takes centre + extent where the normal is not negative, centre - extent elsewhere.
    flipX[i] = n.x >= 0 ? 0u : 0x80000000u;
    flipY[i] = n.y >= 0 ? 0u : 0x80000000u;
    flipZ[i] = n.z >= 0 ? 0u : 0x80000000u;
  }
}

bool RenderWorld::BoxTest::intersects(const Bounds& b) const {
#if defined(__SSE2__)
  const __m128 cx = _mm_set1_ps(b.center.x), cy = _mm_set1_ps(b.center.y), cz = _mm_set1_ps(b.center.z);
  const __m128 ex = _mm_set1_ps(b.extents.x), ey = _mm_set1_ps(b.extents.y), ez = _mm_set1_ps(b.extents.z);
  int outside = 0;
  for (int i = 0; i < 8; i += 4) {
    const auto flip = [&](const std::uint32_t* bits, __m128 e) {
      return _mm_xor_ps(e, _mm_castsi128_ps(_mm_load_si128(reinterpret_cast<const __m128i*>(bits + i))));
    };
    const __m128 fx = _mm_add_ps(cx, flip(flipX, ex));
    const __m128 fy = _mm_add_ps(cy, flip(flipY, ey));
    const __m128 fz = _mm_add_ps(cz, flip(flipZ, ez));
    const __m128 d =
        _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_load_ps(nx + i), fx), _mm_mul_ps(_mm_load_ps(ny + i), fy)),
                   _mm_mul_ps(_mm_load_ps(nz + i), fz));
    outside |= _mm_movemask_ps(_mm_cmplt_ps(_mm_add_ps(d, _mm_load_ps(offset + i)), _mm_setzero_ps()));
  }
  return outside == 0;
#else
  for (int i = 0; i < 6; ++i) {
    const auto corner = [](float c, float e, std::uint32_t bits) { return c + (bits ? -e : e); };
    const Vector3 farthest{corner(b.center.x, b.extents.x, flipX[i]),
                           corner(b.center.y, b.extents.y, flipY[i]),
                           corner(b.center.z, b.extents.z, flipZ[i])};
    if (dot(Vector3{nx[i], ny[i], nz[i]}, farthest) + offset[i] < 0) return false;
  }
  return true;
#endif
}

void RenderWorld::add(Camera& camera) { cameras_.emplace_back(camera); }
void RenderWorld::add(Light& light) { lights_.emplace_back(light); }
void RenderWorld::add(Renderer& renderer) {
  renderers_.emplace_back(renderer);
  rendererHandles_.push_back({renderer.handleIndex(), renderer.handleGeneration()});
}
void RenderWorld::add(ParticleSystem& system) { particles_.emplace_back(system); }

std::vector<Camera*> RenderWorld::cameras() { return live(cameras_); }
std::vector<Light*> RenderWorld::lights() { return live(lights_); }
std::vector<Renderer*> RenderWorld::renderers() { return live(renderers_); }
std::vector<ParticleSystem*> RenderWorld::particleSystems() { return live(particles_); }

void RenderWorld::update(float /*dt*/) {
  // By index over the systems there were at the start: a step may add more, which wait for the next frame.
  const std::size_t n = particles_.size();
  for (std::size_t i = 0; i < n && i < particles_.size(); ++i) {
    ParticleSystem* s = particles_[i].get();
    if (!s || !s->isActiveAndEnabled()) continue;
    s->step(s->useUnscaledTime ? engine().time().unscaledDeltaTime() : engine().time().deltaTime());
  }
}

void RenderWorld::lateUpdate(float /*dt*/) { updateVisibility(); }

void RenderWorld::takeViews() {
  views_.clear();
  anyView_ = false;
  viewMask_ = 0;
  for (const Ref<Camera>& ref : cameras_) {
    Camera* c = ref.get();
    if (!c || !c->isActiveAndEnabled() || c->cullingMask == 0) continue;
    const Frustum f = c->frustum();
    // A camera with no pixels or no depth range draws nothing this frame, so it sees nothing either.
    if (f.empty) continue;
    views_.push_back({c->cullingMask, BoxTest(f)});
    anyView_ = true;
    viewMask_ |= c->cullingMask;
  }
}

bool RenderWorld::seenBySomeView(const Renderer& r, int layerBit) const {
  const Bounds b = r.bounds();
  for (const View& v : views_)
    if ((v.cullingMask & layerBit) != 0 && v.planes.intersects(b)) return true;
  return false;
}

void RenderWorld::followListened() {
  const detail::HandleTable& handles = detail::HandleTable::instance();
  const auto live = [&](const Handle& h) { return static_cast<Renderer*>(handles.resolve(h.index, h.generation)); };
  std::erase_if(followed_, [&](const Handle& h) { return !live(h); });
  const bool clocksMoved = Renderer::watchClock() != watchClock_ || Object::listenerClock() != listenerClock_;
  // Dead entries pile up as things come and go; they are dropped once the list has doubled, so a pass
  // seldom pays for it.
  const bool crowded = renderers_.size() >= 2 * compactedSize_ + 64;
  if (!clocksMoved && !crowded) {
    // Only renderers registered since the last look can be new to the list; they come after every entry in it.
    for (std::size_t k = scanned_; k < rendererHandles_.size(); ++k)
      if (Renderer* r = live(rendererHandles_[k]); r && r->visibilityFollowed()) followed_.push_back(rendererHandles_[k]);
    scanned_ = rendererHandles_.size();
    return;
  }
  std::size_t kept = 0;
  for (std::size_t k = 0; k < renderers_.size(); ++k)
    if (live(rendererHandles_[k])) {
      renderers_[kept] = renderers_[k];
      rendererHandles_[kept++] = rendererHandles_[k];
    }
  renderers_.resize(kept);
  rendererHandles_.resize(kept);
  compactedSize_ = kept;
  // Rebuilt in registration order.
  followed_.clear();
  for (const Handle& h : rendererHandles_)
    if (Renderer* r = live(h); r && r->visibilityFollowed()) followed_.push_back(h);
  scanned_ = rendererHandles_.size();
  watchClock_ = Renderer::watchClock();
  listenerClock_ = Object::listenerClock();
}

void RenderWorld::updateVisibility() {
  if (inPass_) return;  // asked for again by a handler of this pass
  std::erase_if(cameras_, [](const Ref<Camera>& r) { return !r; });
  std::erase_if(lights_, [](const Ref<Light>& r) { return !r; });
  std::erase_if(particles_, [](const Ref<ParticleSystem>& r) { return !r; });
  followListened();
  const detail::HandleTable& handles = detail::HandleTable::instance();
  const auto resolve = [&](std::size_t k) {
    return static_cast<Renderer*>(handles.resolve(followed_[k].index, followed_[k].generation));
  };
  // Clip planes are built once per camera rather than once per renderer; a handler may move or destroy a
  // camera, so they are built afresh after any handler ran.
  takeViews();
  // With no camera to draw, every renderer is invisible; once they all are, there is nothing to decide.
  if (!anyView_ && allInvisible_) return;
  bool allInvisible = true;
  inPass_ = true;
  // A handler may add renderers or make more of them followed (they wait for the next pass) but not reorder
  // these: walk by index and re-check every reference. Renderers nothing listens to are not in the list:
  // nobody can tell their flags, so their boxes are not worked out.
  const std::size_t n = followed_.size();
  for (std::size_t k = 0; k < n && k < followed_.size(); ++k) {
    Renderer* r = resolve(k);
    if (!r) continue;
    bool visible = false;
    if (anyView_ && r->isActiveAndEnabled() && r->hasContent()) {
      // The layer first: the box is worked out only for renderers some camera could see.
      const int layer = r->object().layer();
      const int bit = layer >= 0 && layer < 32 ? 1 << layer : 0;
      if ((viewMask_ & bit) != 0) visible = seenBySomeView(*r, bit);
    }
    allInvisible = allInvisible && !visible;
    if (visible == r->visible_) continue;
    r->visible_ = visible;
    Ref<Object> owner(&r->object());
    for (std::size_t i = 0; owner && i < owner->components().size(); ++i) {
      Component* c = owner->components()[i].get();
      if (c->destroyed()) continue;
      if (visible) guarded(*c, "onBecameVisible", [&] { c->onBecameVisible(); });
      else guarded(*c, "onBecameInvisible", [&] { c->onBecameInvisible(); });
    }
    takeViews();
  }
  inPass_ = false;
  // Renderers added by a handler start invisible, so the flag holds for them too.
  allInvisible_ = allInvisible;
}

}  // namespace sb
