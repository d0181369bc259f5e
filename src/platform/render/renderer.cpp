// Renderer materials, bounds and registration with the render world.
#include "platform/render/renderer.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/render/render_world.h"
#include "platform/render/resources.h"

namespace sb {

// Gives renderers their materials and bounding boxes, and registers each one with the RenderWorld
// when it wakes. Sprites and lines compute a local box from their own data; the header's
// worldBoundsOf then returns the cached world box or calls rebuildWorldBounds. The material
// functions all work on the first slot of sharedMaterials, and ownsFirstMaterial_ records whether
// that slot holds a private copy.
std::shared_ptr<Material> Renderer::sharedMaterial() const {
  return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
}

void Renderer::setSharedMaterial(std::shared_ptr<Material> m) {
  if (sharedMaterials.empty()) sharedMaterials.push_back(std::move(m));
  else sharedMaterials.front() = std::move(m);
  ownsFirstMaterial_ = false;
}

std::shared_ptr<Material> Renderer::material() {
  if (ownsFirstMaterial_ && !sharedMaterials.empty() && sharedMaterials.front()) return sharedMaterials.front();
  std::shared_ptr<Material> base = sharedMaterial();
  if (!base) base = engine().service<Resources>().defaultMaterial();
  setSharedMaterial(base->instance());
  // Must follow setSharedMaterial, which clears the flag; otherwise the next call would make
  // another instance.
  ownsFirstMaterial_ = true;
  return sharedMaterials.front();
}

// Stores the chain version and local box together with the result, because worldBoundsOf compares
// both before reusing it.
Bounds Renderer::rebuildWorldBounds(const Bounds& local, std::uint64_t chain) const {
  cachedChainVersion_ = chain;
  cachedLocalBounds_ = local;
  cachedWorldBounds_ = worldBounds(local, transform());
  boundsCached_ = true;
  return cachedWorldBounds_;
}

void Renderer::awake() { engine().service<RenderWorld>().add(*this); }

Bounds SpriteRenderer::localBounds() const {
  if (!sprite) return {};
  Vector2 size = sprite->size(), lo = sprite->minCorner();
  Vector2 centre = lo + size * 0.5f;
  // Mirrors about the pivot: with size 2 x 1 and pivot (0, 0) the centre moves from (1, 0.5) to
  // (-1, 0.5), while the extents stay the same.
  if (flipX) centre.x = -centre.x;
  if (flipY) centre.y = -centre.y;
  return {{centre.x, centre.y, 0}, {size.x * 0.5f, size.y * 0.5f, 0}};
}

void LineRenderer::setPositionCount(int count) {
  // A negative count would become a huge size in the cast below.
  count = std::max(count, 0);
  Vector3 fill = positions.empty() ? Vector3::zero() : positions.back();
  positions.resize(static_cast<std::size_t>(count), fill);
}

void LineRenderer::setPosition(int index, Vector3 p) {
  if (index < 0 || index >= positionCount()) {
    log().error("LineRenderer '" + object().name() + "': position index " + std::to_string(index) +
                " out of range (count " + std::to_string(positionCount()) + ")");
    return;
  }
  positions[static_cast<std::size_t>(index)] = p;
}

Vector3 LineRenderer::getPosition(int index) const {
  if (index < 0 || index >= positionCount()) {
    log().error("LineRenderer '" + object().name() + "': position index " + std::to_string(index) +
                " out of range (count " + std::to_string(positionCount()) + ")");
    return {};
  }
  return positions[static_cast<std::size_t>(index)];
}

Bounds LineRenderer::localBounds() const {
  if (positions.empty()) return {};
  // Starts at a real point, since an empty box would pull the origin in.
  Bounds b{positions.front(), {}};
  for (const Vector3& p : positions) b.encapsulate(p);
  // Half the wider end, on every axis because the strip turns to the camera: widths 0.1 and 0.3
  // pad by 0.15.
  float pad = std::max(startWidth, endWidth) * 0.5f;
  b.extents += Vector3{pad, pad, pad};
  return b;
}

Bounds LineRenderer::bounds() const {
  // World-space points need no transform, so this path skips the cached box.
  return useWorldSpace ? localBounds() : worldBoundsOf(localBounds());
}

}  // namespace sb
