// Ground slabs, standing blocks and standing trigger zones: a collider and its drawn box kept to one size.
#include "scenes/world_boxes.h"

#include "platform/physics/shape_colliders.h"

namespace game {

// Each function shifts its box half a height from the object's origin: up for blocks and zones,
// down for the slab, which spans -1 to 0 around its centre at -0.5. The slab makes its own object;
// the others add to the caller's.
sb::ObjectBuilder groundSlab(sb::Engine& engine, PropKit& kit, const std::string& name, const std::string& skin,
                             float size, sb::Color color) {
  auto ground = sb::build::object(engine, name);
  ground.add<sb::BoxCollider>(sb::Vector3{size, 1, size}, sb::Vector3{0, -0.5f, 0});
  kit.shape(engine, skin, &ground.object(), sb::PrimitiveType::Box, color, {0, -0.5f, 0}, {size, 1, size});
  return ground;
}

void standingBlock(sb::Engine& engine, PropKit& kit, sb::ObjectBuilder box, const std::string& skin, sb::Vector3 size,
                   sb::Color color) {
  // A block 3 m high is centred at 1.5, so its base rests at the origin.
  box.add<sb::BoxCollider>(size, sb::Vector3{0, size.y / 2, 0});
  kit.shape(engine, skin, &box.object(), sb::PrimitiveType::Box, color, {0, size.y / 2, 0}, size);
}

sb::BoxCollider& standingZone(sb::ObjectBuilder zone, sb::Vector3 size) {
  auto& collider = zone.add<sb::BoxCollider>(size, sb::Vector3{0, size.y / 2, 0});
  // A trigger reports overlaps without blocking, so vehicles can drive through.
  collider.setIsTrigger(true);
  return collider;
}

}  // namespace game
