// Sprite masks of the 2D stage.
#include "platform/render2d/sprite_mask.h"

#include "platform/core/object.h"
#include "platform/render/texture.h"

namespace sb {

// Tests points against a mask's sprite shape, and finds the nearest enabled mask among an object's
// ancestors.
bool SpriteMask::containsLocal(Vector2 local) const {
  if (size.x <= 0 || size.y <= 0) return false;
  const float u = (local.x - centre.x) / size.x + 0.5f, v = (local.y - centre.y) / size.y + 0.5f;
  if (u < 0 || u > 1 || v < 0 || v > 1) return false;
  if (!sprite || !sprite->texture || !sprite->texture->hasPixels()) return true;
  const Rect r = sprite->rect;
  // Rounds to the nearest texel, with width - 1 keeping the far edge inside: for r.x 0 and width
  // 8, u = 1 gives 7.5, hence texel 7.
  const int x = static_cast<int>(r.x + u * (r.width - 1) + 0.5f), y = static_cast<int>(r.y + v * (r.height - 1) + 0.5f);
  return sprite->texture->getPixel(x, y).a >= alphaCutoff;
}

SpriteMask* SpriteMaskInteraction::mask() const {
  // Starts at the parent, so a mask on the object itself does not count.
  for (Object* at = object().parent(); at; at = at->parent())
    if (auto* m = at->getComponent<SpriteMask>(); m && m->enabled()) return m;
  return nullptr;
}

}  // namespace sb
