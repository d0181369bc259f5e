// Profile pictures painted texel by texel: layered soft shapes, so each portrait and badge reads at a glance.
#include "art/profile_pictures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "platform/math/color.h"
#include "platform/render/resources.h"
#include "platform/render/texture.h"

namespace art {

namespace {

using sb::Color;

// Enough for soft edges at portrait size; each Canvas::paint call visits all 128 x 128 = 16384
// texels, so doubling this makes every layer four times the work.
constexpr int kSize = 128;  ///< texels across each picture
// One texel's width in the -1..1 coordinates: 2 / 128 = 0.015625.
constexpr float kEdge = 2.f / kSize;
constexpr float kPi = 3.14159265f;

/// Coverage 0..1 of a shape at (u, v), both -1..1 with v up.
using Shape = std::function<float(float u, float v)>;

// Turns a signed distance (negative inside the shape) into coverage that fades over one texel,
// which smooths the outline. On the outline it gives 0.5; half a texel further in it reaches 1,
// and half a texel further out 0.
float inside(float distanceOut) { return std::clamp(0.5f - distanceOut / kEdge, 0.f, 1.f); }

Shape disc(float cx, float cy, float r) {
  return [=](float u, float v) { return inside(std::hypot(u - cx, v - cy) - r); };
}

Shape ellipse(float cx, float cy, float rx, float ry) {
  return [=](float u, float v) {
    const float d = std::hypot((u - cx) / rx, (v - cy) / ry);
    return inside((d - 1) * std::min(rx, ry));
  };
}

// Takes the lower-left corner, then the upper-right; swapped corners cover nothing.
Shape box(float x0, float y0, float x1, float y1) {
  return [=](float u, float v) {
    return std::min({inside(x0 - u), inside(u - x1), inside(y0 - v), inside(v - y1)});
  };
}

// These combinators work on coverage, not on yes or no, so soft edges survive the combining. They
// capture their operands by value, which lets a combined shape outlive the temporaries it was made
// from.
Shape both(Shape a, Shape b) {
  return [=](float u, float v) { return std::min(a(u, v), b(u, v)); };
}

Shape either(Shape a, Shape b) {
  return [=](float u, float v) { return std::max(a(u, v), b(u, v)); };
}

Shape without(Shape a, Shape b) {
  return [=](float u, float v) { return std::min(a(u, v), 1 - b(u, v)); };
}

/// A five-pointed star, one point up, of outer radius `r`.
Shape star(float cx, float cy, float r) {
  return [=](float u, float v) {
    const float x = (u - cx) / r, y = (v - cy) / r;
    // Measured from straight up, so that angle 0 is the top point.
    const float angle = std::atan2(y, x) - kPi / 2;
    // The outline's radius at this angle: 1 at a point, 0.5 in the notch 36 degrees on, where the
    // cosine is 0, and a point again at 72. The fourth power narrows the points: at 18 degrees the
    // radius is already down to 0.625. The jump in atan2 doesn't show, as a full turn shifts the
    // cosine's argument by 5 pi, which fabs hides.
    const float reach = 0.5f + 0.5f * std::pow(std::fabs(std::cos(2.5f * angle)), 4.f);
    return inside((std::hypot(x, y) - reach) * r);
  };
}

// Layers build up in call order, each over the ones before, starting from full transparency; what
// no layer covers stays see-through.
struct Canvas {
  std::vector<Color> texels = std::vector<Color>(kSize * kSize, Color{0, 0, 0, 0});
  /// Paints `c` over what is there, where `shape` covers, within `clip`.
  void paint(const Shape& shape, Color c, const Shape& clip = {}) {
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        // Samples at the texel's middle: index 0 gives -0.992 and 127 gives 0.992. Row 0 is the
        // lowest v, so the picture's foot comes first in `texels`.
        const float u = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1, v = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
        float a = shape(u, v) * c.a;
        if (clip) a *= clip(u, v);
        // Leaves untouched texels as they were, and keeps the division by `out` below away from 0.
        if (a <= 0) continue;
        Color& t = texels[static_cast<std::size_t>(y * kSize + x)];
        // Source-over blending with colours not multiplied by alpha, hence the division by `out`.
        // Painting at 0.35 over an opaque texel gives out = 1 and a mix of 35% new and 65% old.
        const float out = a + t.a * (1 - a);
        auto mix = [&](float s, float d) { return out > 0 ? (s * a + d * t.a * (1 - a)) / out : 0.f; };
        t = {mix(c.r, t.r), mix(c.g, t.g), mix(c.b, t.b), out};
      }
  }
  void publish(sb::Resources& resources, const std::string& name) const {
    auto texture = std::make_shared<sb::Texture>(name, kSize, kSize);
    // Keeps filtering at the border from blending in texels of the opposite edge.
    texture->wrap = sb::TextureWrap::Clamp;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) texture->setPixel(x, y, texels[static_cast<std::size_t>(y * kSize + x)]);
    resources.addTexture(texture);
    // The sprite takes the texture's name, the one addProfilePictures looks for before drawing
    // again.
    resources.addSprite(sb::Sprite::create(name, texture));
  }
};

// For the Cap style `hair` is the colour of the cap itself.
struct Portrait {
  Color background, shirt, skin, hair;
  enum class Hair { Short, Long, Bun, Spiky, Cap, Curly } style;
};

// The position here decides the name: entry 0 is "Avatar1". Inserting or reordering entries
// changes the face behind names already in use, so add new ones at the end.
const Portrait kPortraits[] = {
    {{0.17f, 0.42f, 0.69f, 1}, {1, 0.79f, 0.16f, 1}, {0.96f, 0.8f, 0.66f, 1}, {0.35f, 0.22f, 0.12f, 1}, Portrait::Hair::Short},
    {{0.85f, 0.33f, 0.45f, 1}, {0.2f, 0.6f, 0.85f, 1}, {0.78f, 0.57f, 0.42f, 1}, {0.12f, 0.1f, 0.1f, 1}, Portrait::Hair::Long},
    {{0.24f, 0.65f, 0.42f, 1}, {0.95f, 0.95f, 0.97f, 1}, {0.55f, 0.38f, 0.26f, 1}, {0.1f, 0.08f, 0.08f, 1}, Portrait::Hair::Bun},
    {{0.55f, 0.36f, 0.8f, 1}, {0.95f, 0.45f, 0.2f, 1}, {0.98f, 0.86f, 0.74f, 1}, {0.95f, 0.75f, 0.25f, 1}, Portrait::Hair::Spiky},
    {{0.95f, 0.6f, 0.15f, 1}, {0.15f, 0.2f, 0.3f, 1}, {0.7f, 0.5f, 0.36f, 1}, {0.8f, 0.15f, 0.15f, 1}, Portrait::Hair::Cap},
    {{0.15f, 0.6f, 0.65f, 1}, {0.85f, 0.25f, 0.5f, 1}, {0.9f, 0.7f, 0.55f, 1}, {0.6f, 0.25f, 0.1f, 1}, Portrait::Hair::Curly},
};

// Paints from back to front, so the order of the calls decides what hides what. Parts that could
// reach past the round background are clipped to `frame`.
void drawPortrait(const Portrait& p, Canvas& c) {
  const Shape frame = disc(0, 0, 0.98f);
  c.paint(frame, p.background);
  c.paint(ellipse(0, -1.05f, 0.78f, 0.58f), p.shirt, frame);
  // The neck reaches below the shirt's top edge (v = -0.47) and above the chin (-0.43), so no
  // background shows between them.
  c.paint(box(-0.14f, -0.62f, 0.14f, -0.3f), p.skin, frame);
  const Shape head = ellipse(0, 0.05f, 0.42f, 0.48f);
  const Shape top = box(-1, 0.24f, 1, 1);
  // Long hair needs two layers: this one goes down before the head and shows only beside and above
  // it, the fringe comes after the head.
  if (p.style == Portrait::Hair::Long)
    c.paint(without(ellipse(0, 0.02f, 0.55f, 0.62f), box(-1, -1, 1, -0.42f)), p.hair, frame);
  c.paint(head, p.skin);
  // Hair in front of the head. The ellipses are slightly larger than the head's, so the hair
  // stands out: its top is at 0.62 where the skull ends at 0.53.
  switch (p.style) {
    case Portrait::Hair::Short: c.paint(both(ellipse(0, 0.1f, 0.46f, 0.52f), top), p.hair); break;
    case Portrait::Hair::Long: c.paint(both(ellipse(0, 0.1f, 0.47f, 0.53f), box(-1, 0.3f, 1, 1)), p.hair); break;
    case Portrait::Hair::Bun:
      c.paint(either(both(ellipse(0, 0.1f, 0.46f, 0.52f), top), disc(0, 0.66f, 0.2f)), p.hair);
      break;
    case Portrait::Hair::Spiky:
      c.paint(both(top, [](float u, float v) {
                // An ellipse whose height ripples between 0.56 and 0.68, making a spike about
                // every 0.35 of u.
                const float reach = 0.56f + 0.12f * std::fabs(std::sin(9 * u));
                return inside((std::hypot(u / 0.48f, (v - 0.1f) / reach) - 1) * 0.48f);
              }),
              p.hair);
      break;
    case Portrait::Hair::Cap:
      // The crown joined to a peak that sticks out to the right as far as u = 0.68.
      c.paint(either(both(ellipse(0, 0.14f, 0.47f, 0.5f), box(-1, 0.28f, 1, 1)), box(-0.1f, 0.22f, 0.68f, 0.32f)),
              p.hair);
      c.paint(box(-0.46f, 0.26f, 0.46f, 0.3f), {1, 1, 1, 0.8f}, frame);
      break;
    case Portrait::Hair::Curly:
      for (int i = 0; i < 9; ++i) {
        // Nine overlapping curls along an arc from 9 to 171 degrees; i = 4 lands at 90, the top of
        // the head.
        const float a = kPi * (0.05f + 0.9f * static_cast<float>(i) / 8);
        c.paint(disc(0.44f * std::cos(a), 0.16f + 0.42f * std::sin(a), 0.15f), p.hair);
      }
      break;
  }
  const Color ink{0.12f, 0.1f, 0.12f, 1};
  // The white goes first, then the pupil a little lower, then a cheek at 35% so that the skin
  // shows through.
  for (float side : {-0.16f, 0.16f}) {
    c.paint(disc(side, 0.06f, 0.07f), {1, 1, 1, 1});
    c.paint(disc(side, 0.05f, 0.04f), ink);
    c.paint(disc(side, -0.1f, 0.06f), {1, 0.45f, 0.45f, 0.35f});
  }
  // A disc less a smaller, higher one leaves a crescent 0.07 thick at the bottom; the box below
  // cuts off its upper ends.
  const Shape smile = without(disc(0, -0.06f, 0.2f), disc(0, -0.02f, 0.17f));
  c.paint(both(smile, box(-1, -1, 1, -0.12f)), {0.55f, 0.12f, 0.15f, 1});
}

struct Badge {
  Color face, rim;
  int stars;
};

// Ordered from the lowest rank; entry 0 is "Rank1".
const Badge kBadges[] = {
    {{0.8f, 0.5f, 0.25f, 1}, {0.5f, 0.28f, 0.12f, 1}, 1},
    {{0.78f, 0.8f, 0.85f, 1}, {0.45f, 0.48f, 0.55f, 1}, 2},
    {{1, 0.79f, 0.16f, 1}, {0.7f, 0.47f, 0.05f, 1}, 3},
    {{0.85f, 0.15f, 0.32f, 1}, {0.45f, 0.05f, 0.15f, 1}, 4},
};

/// A shield, flat on top and pointed at the foot, spanning `scale` of the picture.
Shape shield(float scale) {
  return [=](float u, float v) {
    const float x = u / scale, y = v / scale;
    // Straight sides above the middle, then a half ellipse that closes at y = -0.95. The max keeps
    // sqrt from a negative number below that.
    const float half = y > 0 ? 0.8f : 0.8f * std::sqrt(std::max(0.f, 1 - (y / 0.95f) * (y / 0.95f)));
    return std::min({inside((std::fabs(x) - half) * scale), inside((y - 0.85f) * scale), inside((-0.95f - y) * scale)});
  };
}

void drawBadge(const Badge& b, Canvas& c) {
  c.paint(shield(1.0f), b.rim);
  // The smaller shield leaves the rim showing, 0.128 wide at the straight sides.
  c.paint(shield(0.84f), b.face);
  c.paint(both(shield(0.84f), box(-1, 0.35f, 1, 1)), {1, 1, 1, 0.22f});
  // One row up to three stars; four sit two over two, so that they stay inside the shield.
  const float r = b.stars > 3 ? 0.2f : b.stars > 2 ? 0.19f : 0.26f;
  const float gap = r * 1.9f;
  for (int i = 0; i < b.stars; ++i) {
    // Centres the row on 0: three stars with a gap of 0.361 sit at -0.361, 0 and 0.361. The middle
    // one of three is raised.
    float x = (static_cast<float>(i) - static_cast<float>(b.stars - 1) / 2) * gap;
    float y = b.stars == 3 && i == 1 ? 0.1f : -0.02f;
    if (b.stars > 3) {
      // Even indices go left and odd ones right; the first two form the upper row.
      x = (i % 2 == 0 ? -0.5f : 0.5f) * gap;
      y = i < 2 ? 0.2f : -0.2f;
    }
    // A larger star in the rim's colour, slightly lower, gives the white one an outline and a
    // shadow.
    c.paint(star(x, y - 0.03f, r * 1.08f), b.rim);
    c.paint(star(x, y, r), {1, 1, 1, 1});
  }
}

}  // namespace

std::vector<std::string> avatarPictures() {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < std::size(kPortraits); ++i) names.push_back("Avatar" + std::to_string(i + 1));
  return names;
}

std::vector<std::string> rankPictures() {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < std::size(kBadges); ++i) names.push_back("Rank" + std::to_string(i + 1));
  return names;
}

// A name already registered is skipped, so repeated calls draw nothing new. The name lists are as
// long as their tables, which keeps the indexing in range.
void addProfilePictures(sb::Resources& resources) {
  const auto avatars = avatarPictures();
  for (std::size_t i = 0; i < avatars.size(); ++i) {
    if (resources.hasSprite(avatars[i])) continue;
    Canvas c;
    drawPortrait(kPortraits[i], c);
    c.publish(resources, avatars[i]);
  }
  const auto ranks = rankPictures();
  for (std::size_t i = 0; i < ranks.size(); ++i) {
    if (resources.hasSprite(ranks[i])) continue;
    Canvas c;
    drawBadge(kBadges[i], c);
    c.publish(resources, ranks[i]);
  }
}

}  // namespace art
