// Small builders for the car wash's 2D art: a tinted shape sprite at a place and size, on a sorting layer.
#pragma once

#include <string>

#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/render2d/shape_sprites.h"

namespace sb {
class Engine;
class Object;
class SpriteRenderer;
}  // namespace sb

namespace game::washart {

struct Look {
  sb::Shape2D shape = sb::Shape2D::Box;
  sb::Color color = sb::Color::white();
  const char* layer = "Default";
  int order = 0;
  unsigned seed = 0;
};

/// A sprite object `size` units across at `at` (local units of `parent`).
sb::Object& sprite(sb::Engine& engine, sb::Object* parent, const std::string& name, sb::Vector2 at, sb::Vector2 size,
                   const Look& look);
/// An empty object at `at`.
sb::Object& node(sb::Engine& engine, sb::Object* parent, const std::string& name, sb::Vector2 at = {});

}  // namespace game::washart

namespace game::washart {
/// A sprite object that keeps unit scale (so its children and colliders are in plain layout units), its
/// picture `diameter` units across.
sb::Object& unscaledSprite(sb::Engine& engine, sb::Object* parent, const std::string& name, sb::Vector2 at,
                           float diameter, const Look& look);
}  // namespace game::washart
