// Unit-sized procedural sprites for 2D stages.
#include "platform/render2d/shape_sprites.h"

#include <algorithm>
#include <cmath>

#include "platform/render/resources.h"
#include "platform/render/texture.h"

namespace sb {
namespace {

// Paints small greyscale shape pictures and wraps each in a sprite, registered under a name made
// from shape and seed so that later calls reuse it. Texel centres are mapped to -1..1, the
// coverage function turns that position into alpha, and a vertical ramp sets the brightness.
constexpr int kSize = 64;  // texels across each shape
constexpr float kPi = 3.14159265f;

// Coverage of the texel at (u, v) in -1..1 for each shape, 0 outside, 1 inside, soft over a texel.
float coverage(Shape2D shape, float u, float v, std::uint32_t seed) {
  const float r = std::sqrt(u * u + v * v);
  const float edge = 2.f / kSize;
  // Negative distances lie inside. With edge 2 / 64 = 0.03125 the outline itself gets 0.5, and
  // full or no coverage is reached half a texel to either side.
  auto inside = [edge](float distanceOut) { return std::clamp(0.5f - distanceOut / edge, 0.f, 1.f); };
  const float angle = std::atan2(v, u);
  switch (shape) {
    case Shape2D::Box: return 1;
    case Shape2D::RoundedBox: {
      const float k = 0.35f;
      // Measures the distance to an inner box of half-width 0.65, then takes off the radius 0.35:
      // the corner (1, 1) gives about 0.495 - 0.35 = 0.145, which is outside.
      const float qx = std::max(std::fabs(u) - (1 - k), 0.f), qy = std::max(std::fabs(v) - (1 - k), 0.f);
      return inside(std::sqrt(qx * qx + qy * qy) - k);
    }
    case Shape2D::Disc: return inside(r - 1);
    case Shape2D::Ring: return std::min(inside(r - 1), inside(0.6f - r));
    // The hub within radius 0.55 keeps an alpha of 0.55, so what lies behind shows through it.
    case Shape2D::Tyre: return inside(r - 1) * (r < 0.55f ? 0.55f : 1.f);
    case Shape2D::Blob: {
      // The remainder keeps the sine phase small. Seeds 0 and 97 therefore draw the same outline,
      // though they are stored under separate names.
      const float s = static_cast<float>(seed % 97);
      const float wobble = 0.78f + 0.12f * std::sin(3 * angle + s) + 0.08f * std::sin(5 * angle + 2 * s);
      return inside(r - wobble);
    }
    case Shape2D::Star: {
      // The absolute cosine peaks five times per turn, giving five points, and the sixth power
      // narrows them; the radius runs from 0.55 to 1.
      const float spikes = 0.55f + 0.45f * std::pow(std::fabs(std::cos(2.5f * angle)), 6.f);
      return inside(r - spikes);
    }
    case Shape2D::Leaf: {
      const float w = 0.5f * (1 - u * u);
      return u > -1 && u < 1 ? inside(std::fabs(v) - w) : 0.f;
    }
  }
  return 0;
}

const char* shapeName(Shape2D shape) {
  switch (shape) {
    case Shape2D::Box: return "box";
    case Shape2D::RoundedBox: return "rounded";
    case Shape2D::Disc: return "disc";
    case Shape2D::Ring: return "ring";
    case Shape2D::Blob: return "blob";
    case Shape2D::Star: return "star";
    case Shape2D::Leaf: return "leaf";
    case Shape2D::Tyre: return "tyre";
  }
  return "shape";
}

}  // namespace

std::shared_ptr<Sprite> shapeSprite(Resources& resources, Shape2D shape, std::uint32_t seed) {
  const std::string name = std::string("shape2d/") + shapeName(shape) + "/" + std::to_string(seed);
  if (resources.hasSprite(name)) return resources.sprite(name);
  auto texture = std::make_shared<Texture>(name, kSize, kSize);
  texture->wrap = TextureWrap::Clamp;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1, v = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
      const float a = coverage(shape, u, v, seed);
      // A little shading towards the bottom gives flat art some body.
      const float shade = shape == Shape2D::Box ? 1.f : 0.82f + 0.18f * (v * 0.5f + 0.5f);
      texture->setPixel(x, y, {shade, shade, shade, a});
    }
  // With kSize pixels per unit, the 64-texel rect measures exactly 1 x 1 world unit.
  auto sprite = Sprite::create(name, texture, {0, 0, kSize, kSize}, {0.5f, 0.5f}, kSize);
  resources.addTexture(texture);
  resources.addSprite(sprite);
  return sprite;
}

}  // namespace sb
