// Small builders for the car wash's 2D art.
#include "scenes/carwash_art.h"

#include "platform/core/engine.h"
#include "platform/render/renderer.h"
#include "platform/render/resources.h"
#include "platform/render2d/sorting_layers.h"

namespace game::washart {

// Creates the objects of the 2D art, each starting from node, which places it in its parent's
// local units. sprite sets the size through the object's scale, which its children inherit;
// unscaledSprite sets it through the picture's pixels per unit and leaves the scale at 1. Both
// take the shape from the engine's Resources and apply the tint and sorting of the Look.
sb::Object& node(sb::Engine& engine, sb::Object* parent, const std::string& name, sb::Vector2 at) {
  sb::Object& o = engine.createObject(name, parent);
  o.transform().setLocalPosition({at.x, at.y, 0});
  return o;
}

sb::Object& sprite(sb::Engine& engine, sb::Object* parent, const std::string& name, sb::Vector2 at, sb::Vector2 size,
                   const Look& look) {
  sb::Object& o = node(engine, parent, name, at);
  // Children are placed in fractions of this size: under a sprite 18 wide, a child at x 0.25 sits
  // 4.5 units from the centre.
  o.transform().setLocalScale({size.x, size.y, 1});
  auto& r = o.addComponent<sb::SpriteRenderer>();
  r.sprite = sb::shapeSprite(engine.service<sb::Resources>(), look.shape, look.seed);
  r.color = look.color;
  r.castShadows = r.receiveShadows = false;
  sb::setSorting(r, look.layer, look.order);
  return o;
}

}  // namespace game::washart

namespace game::washart {

sb::Object& unscaledSprite(sb::Engine& engine, sb::Object* parent, const std::string& name, sb::Vector2 at,
                           float diameter, const Look& look) {
  sb::Object& o = node(engine, parent, name, at);
  auto& r = o.addComponent<sb::SpriteRenderer>();
  auto unit = sb::shapeSprite(engine.service<sb::Resources>(), look.shape, look.seed);
  const float texels = unit->rect.width;
  // Pixels per unit are the texels divided by the wanted diameter: 64 texels at diameter 2 give 32
  // per unit, so the picture is 2 units wide. A diameter of 0 or less counts as 1, which avoids a
  // division by zero.
  r.sprite = sb::Sprite::create(unit->name + "@" + std::to_string(static_cast<int>(diameter)), unit->texture, unit->rect,
                                {0.5f, 0.5f}, texels / (diameter > 0 ? diameter : 1));
  r.color = look.color;
  r.castShadows = r.receiveShadows = false;
  sb::setSorting(r, look.layer, look.order);
  return o;
}

}  // namespace game::washart
