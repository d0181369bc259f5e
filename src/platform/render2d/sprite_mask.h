// Sprite masks of the 2D stage: a shape that limits where the sprites below it show (dirt on a body, water on a car).
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/math/vector.h"

namespace sb {

struct Sprite;

/// The area, shaped by a sprite, in which masked sprites below this object in the hierarchy are drawn.
/// Nothing of the mask itself is drawn.
class SpriteMask : public Component {
  SB_COMPONENT(SpriteMask)
 public:
  /// The mask's shape, stretched over the area; the alpha of its texels decides inside and outside.
  std::shared_ptr<Sprite> sprite;
  /// The area's middle, in the object's local units.
  Vector2 centre;
  /// The area's width and height, in the object's local units.
  Vector2 size{1, 1};
  /// 0..1: texels at least this opaque are inside
  float alphaCutoff = 0.2f;

  /// Whether a point in the object's local units lies inside (the sprite's alpha at that place, or the
  /// rectangle when there is no sprite or it has no pixels).
  bool containsLocal(Vector2 local) const;
};

enum class MaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

/// Beside a SpriteRenderer: how the nearest SpriteMask above it limits it.
class SpriteMaskInteraction : public Component {
  SB_COMPONENT(SpriteMaskInteraction)
 public:
  MaskInteraction interaction = MaskInteraction::VisibleInsideMask;

  /// The mask that applies: the first SpriteMask on this object's parents, or null.
  SpriteMask* mask() const;
};

}  // namespace sb
