// The help pointer's picture, drawn from distances to a few round shapes.
#include "art/hand_sprite.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/render/resources.h"
#include "platform/render/texture.h"

namespace art {

namespace {

/// texels across the picture
constexpr int kTexels = 128;
constexpr float kPi = 3.14159265f;
/// world units of the dark outline
constexpr float kOutline = 0.05f;
/// how much larger than its design units the hand is drawn
constexpr float kGrow = 1.25f;

struct P {
  float x, y;
};

float circle(P p, P c, float r) { return std::hypot(p.x - c.x, p.y - c.y) - r; }

float capsule(P p, P a, P b, float r) {
  const float bx = b.x - a.x, by = b.y - a.y;
  const float t = std::clamp(((p.x - a.x) * bx + (p.y - a.y) * by) / (bx * bx + by * by), 0.f, 1.f);
  return circle(p, {a.x + bx * t, a.y + by * t}, r);
}

float roundedBox(P p, P c, P half, float r) {
  const float qx = std::fabs(p.x - c.x) - half.x + r, qy = std::fabs(p.y - c.y) - half.y + r;
  return std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - r;
}

// The hand pointing straight up, its fingertip 0.71 design units above the origin.
float glove(P p) {
  float d = roundedBox(p, {0.16f, -0.12f}, {0.27f, 0.27f}, 0.13f);
  d = std::min(d, capsule(p, {0, 0.05f}, {0, 0.61f}, 0.1f));
  d = std::min(d, circle(p, {0.19f, 0.17f}, 0.1f));
  d = std::min(d, circle(p, {0.32f, 0.14f}, 0.095f));
  d = std::min(d, circle(p, {0.42f, 0.07f}, 0.085f));
  d = std::min(d, capsule(p, {-0.02f, -0.14f}, {-0.2f, 0.04f}, 0.085f));
  return d;
}

float cuff(P p) { return roundedBox(p, {0.16f, -0.45f}, {0.26f, 0.09f}, 0.04f); }

}  // namespace

std::shared_ptr<sb::Sprite> handSprite(sb::Resources& resources, float turnDegrees) {
  const int turn = static_cast<int>(std::lround(turnDegrees)) % 360;
  const std::string name = "wash/hand/" + std::to_string(turn);
  if (resources.hasSprite(name)) return resources.sprite(name);
  auto texture = std::make_shared<sb::Texture>(name, kTexels, kTexels);
  texture->wrap = sb::TextureWrap::Clamp;
  // The upright design leans 45° to the left unturned, so the fingertip lands at (-0.5, 0.5).
  const float a = (45.f + static_cast<float>(turn)) * kPi / 180.f, c = std::cos(a), s = std::sin(a);
  const float texel = kHandSpan / kTexels;
  const sb::Color ink{0.12f, 0.1f, 0.14f, 1}, white{1, 1, 1, 1}, blue{0.25f, 0.55f, 0.95f, 1};
  for (int y = 0; y < kTexels; ++y)
    for (int x = 0; x < kTexels; ++x) {
      const float wx = (static_cast<float>(x) + 0.5f) * texel - kHandSpan / 2;
      const float wy = (static_cast<float>(y) + 0.5f) * texel - kHandSpan / 2;
      const P p{(c * wx + s * wy) / kGrow, (-s * wx + c * wy) / kGrow};
      const float dg = glove(p) * kGrow, dc = cuff(p) * kGrow, d = std::min(dg, dc);
      const float alpha = std::clamp(0.5f - d / texel, 0.f, 1.f);
      sb::Color col = dc < 0 ? blue : white;
      // The outline darkens the last few texels inside each part, softened over one texel.
      const float inner = dc < 0 ? dc : dg;
      const float line = std::clamp(0.5f + (inner + kOutline) / texel, 0.f, 1.f);
      col = {col.r + (ink.r - col.r) * line, col.g + (ink.g - col.g) * line, col.b + (ink.b - col.b) * line, alpha};
      texture->setPixel(x, y, col);
    }
  auto sprite = sb::Sprite::create(name, texture, {0, 0, kTexels, kTexels}, {0.5f, 0.5f}, kTexels / kHandSpan);
  resources.addTexture(texture);
  resources.addSprite(sprite);
  return sprite;
}

}  // namespace art
