// Unit-sized procedural sprites for 2D stages (boxes, rounded boxes, discs, rings, blobs, stars, leaves).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace sb {

class Resources;
struct Sprite;

enum class Shape2D { Box, RoundedBox, Disc, Ring, Blob, Star, Leaf, Tyre };

/// A white shape one world unit across (tint it with the renderer's colour, size it with the object's
/// scale), cached in `resources` under a name made of the shape and seed. Blobs differ by seed.
std::shared_ptr<Sprite> shapeSprite(Resources& resources, Shape2D shape, std::uint32_t seed = 0);

}  // namespace sb
