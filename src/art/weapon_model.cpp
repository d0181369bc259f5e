// Splash weapons from cylinders, cones and boxes, and their skins as patterns drawn pixel by pixel.
#include "art/weapon_model.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "art/kit_cache.h"
#include "art/mesh_builder.h"
#include "platform/core/builder.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"

namespace art {

namespace {

// Fixed colours of the trim; the body's parts are white instead and take their look from the skin.
const Color kGrip{0.16f, 0.17f, 0.2f, 1}, kOrange{1, 0.55f, 0.1f, 1}, kWhite{0.97f, 0.97f, 0.95f, 1};
const Color kTank{0.55f, 0.82f, 1, 1}, kYellow{1, 0.86f, 0.2f, 1};
constexpr int kRound = 16;      ///< sides of every round part
constexpr int kSkinSize = 128;  ///< pixels along each side of a skin

/// Metres: how far the side projection stretches one repeat of a skin.
constexpr float kSkinSpanX = 1.2f, kSkinSpanY = 0.6f;

// Stripes, Diagonal and Checker use colours `a` and `b`; Dots, Camo and Stars use all three; Bands
// uses none of them and takes its colours from rainbow().
enum class Pattern { Stripes, Diagonal, Dots, Checker, Camo, Stars, Bands };

// `a` is the ground colour of Dots and Stars. Colours a pattern doesn't read are left empty in the
// table.
struct SkinDef {
  const char* title;
  Pattern pattern;
  Color a, b, c;
  int count;  ///< stripes, cells or dots across
};

// Three skins per kind that differ in pattern and in colour, so a glance tells them apart.
const SkinDef kSkins[kWeaponKinds][kSkinsPerWeapon] = {
    {{"Ocean", Pattern::Stripes, {0.1f, 0.45f, 0.9f, 1}, {0.85f, 0.95f, 1, 1}, {}, 6},
     {"Lime Splash", Pattern::Dots, {0.55f, 0.85f, 0.15f, 1}, {1, 0.95f, 0.3f, 1}, {0.2f, 0.6f, 0.2f, 1}, 5},
     {"Sunset", Pattern::Diagonal, {1, 0.45f, 0.2f, 1}, {1, 0.35f, 0.6f, 1}, {}, 8}},
    {{"Rainbow", Pattern::Bands, {}, {}, {}, 6},
     {"Polka", Pattern::Dots, {0.97f, 0.97f, 0.95f, 1}, {0.9f, 0.15f, 0.2f, 1}, {0.9f, 0.15f, 0.2f, 1}, 6},
     {"Graffiti", Pattern::Camo, {0.45f, 0.2f, 0.7f, 1}, {0.1f, 0.75f, 0.7f, 1}, {0.95f, 0.85f, 0.2f, 1}, 5}},
    {{"Bubblegum", Pattern::Checker, {1, 0.55f, 0.75f, 1}, {1, 0.92f, 0.96f, 1}, {}, 6},
     {"Mint", Pattern::Stripes, {0.4f, 0.9f, 0.7f, 1}, {0.95f, 1, 0.97f, 1}, {}, 10},
     {"Galaxy", Pattern::Stars, {0.1f, 0.1f, 0.3f, 1}, {1, 1, 0.85f, 1}, {0.5f, 0.3f, 0.8f, 1}, 14}},
    {{"Party", Pattern::Stars, {0.98f, 0.97f, 0.92f, 1}, {0.95f, 0.3f, 0.4f, 1}, {0.2f, 0.6f, 0.95f, 1}, 18},
     {"Gold", Pattern::Diagonal, {0.95f, 0.75f, 0.2f, 1}, {1, 0.9f, 0.5f, 1}, {}, 6},
     {"Tiger", Pattern::Camo, {1, 0.55f, 0.1f, 1}, {0.12f, 0.1f, 0.08f, 1}, {1, 0.55f, 0.1f, 1}, 7}},
};
// Indexed by the kind's number, like kSkins and kKeys; a new kind needs an entry at the same place
// in all three.
const char* const kTitles[kWeaponKinds] = {"Water Blaster", "Paint Blaster", "Foam Cannon",
                                           "Confetti Launcher"};
// Used in cache keys and in mesh and texture names, so each must be unique.
const char* const kKeys[kWeaponKinds] = {"WaterBlaster", "PaintBlaster", "FoamCannon", "ConfettiLauncher"};

// A kind outside the tables becomes the nearest valid one, which keeps every lookup in range.
int kindIndex(WeaponKind kind) { return std::clamp(static_cast<int>(kind), 0, kWeaponKinds - 1); }
const SkinDef& skinOf(WeaponKind kind, int skin) {
  // Unlike the kind, a skin number out of range isn't clamped to the nearest: -1 and too large a
  // number both give the first skin.
  return kSkins[kindIndex(kind)][skin >= 0 && skin < kSkinsPerWeapon ? skin : 0];
}

/// A whole-number hash for the patterns' scatter: the same cell gives the same value on every run.
std::uint32_t hash(int x, int y, std::uint32_t seed) {
  // Unsigned arithmetic, so the products wrap round instead of overflowing. The shifts then carry
  // the high bits down, as unit() reads only the lowest 16.
  std::uint32_t h =
      static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u ^ seed;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  return h ^ (h >> 15);
}
// Both ends can occur: 0 gives 0 and 0xffff gives 1.
float unit(std::uint32_t h) { return static_cast<float>(h & 0xffff) / 65535.f; }

/// Smooth value noise with a period of `cells` (it tiles, as the skin repeats along the weapon).
float tiledNoise(float u, float v, int cells, std::uint32_t seed) {
  const float x = u * static_cast<float>(cells), y = v * static_cast<float>(cells);
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  auto at = [&](int cx, int cy) {
    // The double remainder also handles negative cells: with 5 cells, 5 becomes 0 and -1 becomes
    // 4. So the right edge uses the left edge's values and the repeats join without a seam.
    // `cells` must not be 0.
    return unit(hash((cx % cells + cells) % cells, (cy % cells + cells) % cells, seed));
  };
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  // Smoothstep easing: the slope is 0 at the lattice points, which hides the grid. A quarter of
  // the way across, 0.25 becomes about 0.156.
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const float top = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
  const float bottom = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
  return bottom + (top - bottom) * sy;
}

Color rainbow(int band) {
  static const Color kBands[] = {{0.95f, 0.25f, 0.25f, 1}, {1, 0.6f, 0.15f, 1},     {1, 0.9f, 0.2f, 1},
                                 {0.3f, 0.8f, 0.3f, 1},    {0.2f, 0.55f, 0.95f, 1}, {0.6f, 0.35f, 0.85f, 1}};
  // Bands past the sixth start over, as the confetti's 6 and 7 do; a negative band would index
  // before the table.
  return kBands[band % 6];
}

/// The skin's colour at (u, v), both 0..1.
Color paint(const SkinDef& s, float u, float v) {
  // Scales u and v from the whole picture to cells. Both stay below 1 because weaponSkin samples
  // pixel centres, so the casts below round down and give 0 to count - 1.
  const float n = static_cast<float>(s.count);
  switch (s.pattern) {
    case Pattern::Stripes:
      // Stripes follow the barrel, since v is the height on the side faces. With 6 of them, v =
      // 0.2 falls in stripe 1 and gives `b`. An even count ends on `b`, so the next repeat carries
      // on with `a`.
      return static_cast<int>(v * n) % 2 == 0 ? s.a : s.b;
    case Pattern::Diagonal:
      // Here too an even count matters: one repeat further along u shifts the index by `count`,
      // which must not change its parity.
      return static_cast<int>(std::floor((u + v) * n)) % 2 == 0 ? s.a : s.b;
    case Pattern::Bands:
      return rainbow(static_cast<int>(u * n));
    case Pattern::Checker:
      return (static_cast<int>(u * n) + static_cast<int>(v * n)) % 2 == 0 ? s.a : s.b;
    case Pattern::Dots: {
      // A dot in every cell, the rows offset by half a cell; alternate dots in the third colour.
      const int row = static_cast<int>(v * n);
      // For Polka (6 cells) at u = 0.1, v = 0.25: row 1 is offset, so cu = 0.6 + 0.5 = 1.1 and du
      // = -0.4.
      const float cu = u * n + (row % 2 == 0 ? 0.f : 0.5f), cv = v * n;
      const float du = cu - std::floor(cu) - 0.5f, dv = cv - std::floor(cv) - 0.5f;
      // The squared radius, so a dot reaches 0.3 of a cell from its middle. The example above has
      // 0.16 and gets the ground colour.
      if (du * du + dv * dv > 0.09f) return s.a;
      return (static_cast<int>(std::floor(cu)) + row) % 2 == 0 ? s.b : s.c;
    }
    case Pattern::Camo: {
      const float t = tiledNoise(u, v, s.count, 7);
      // The noise is cut into three levels. Tiger sets `c` equal to `a`, so only the middle level
      // shows, as dark streaks on orange.
      return t < 0.42f ? s.a : t < 0.62f ? s.b : s.c;
    }
    case Pattern::Stars: {
      // Scattered sparks: one per cell at most, at a place of its own, in one of two colours.
      const int cu = static_cast<int>(u * n), cv = static_cast<int>(v * n);
      // One hash supplies everything about the cell's spark: whether it exists, its place and its
      // colour, each read from differently shifted bits.
      const std::uint32_t h = hash(cu, cv, 11);
      // Leaves roughly a third of the cells empty.
      if (unit(h) < 0.35f) return s.a;
      // The spark's middle stays in the central half of its cell. Each pixel looks only at its own
      // cell, so an arm 0.3 long passes the border, and is cut there, by 0.05 at most.
      const float px = (static_cast<float>(cu) + 0.25f + 0.5f * unit(h >> 3)) / n;
      const float py = (static_cast<float>(cv) + 0.25f + 0.5f * unit(h >> 7)) / n;
      const float dx = std::fabs(u - px) * n, dy = std::fabs(v - py) * n;
      // Keeps a small diamond plus four thin arms along the axes; distances are in cells. A point
      // at (0.2, 0.2) is dropped, while (0.29, 0.04) lies on an arm and stays. The next line ends
      // the arms at 0.3.
      if (dx + dy > 0.28f && std::min(dx, dy) > 0.05f) return s.a;
      if (dx > 0.3f || dy > 0.3f) return s.a;
      return (h >> 11) % 2 == 0 ? s.b : s.c;
    }
  }
  return s.a;
}

/// Side faces take the skin along the barrel; top and bottom take it across; ends take a strip of it.
Vector2 sideUv(Vector3 at, Vector3 n) {
  // The normal's largest part picks the plane to project on, with ties going to the side faces.
  // Positions in metres are divided by the spans, so x = 0.6 gives u = 0.5, and parts behind the
  // origin get a negative u that relies on the skin repeating. Left and right sides get the same
  // coordinates, so one shows the pattern mirrored.
  const float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
  if (az >= ax && az >= ay) return {at.x / kSkinSpanX, at.y / kSkinSpanY};
  if (ay >= ax) return {at.x / kSkinSpanX, at.z / kSkinSpanY};
  return {at.z / kSkinSpanX, at.y / kSkinSpanY};
}

/// A cylinder along x, the common shape of barrels and tubes.
void tube(MeshBuilder& b, float x0, float x1, float y, float r, Color c) {
  b.cylinder({x0, y, 0}, {x1, y, 0}, r, kRound, c);
}
// Like tube, but the radius goes from `r0` at x0 to `r1` at x1.
void flare(MeshBuilder& b, float x0, float x1, float y, float r0, float r1, Color c) {
  b.cone({x0, y, 0}, {x1, y, 0}, r0, r1, kRound, c);
}
/// A pistol grip with its trigger, hanging from the body at x.
void grip(MeshBuilder& b, float x, float top) {
  // Stands on y = 0, so `top` is also its height and must reach the body's underside: 0.28 against
  // 0.27 on the Water Blaster.
  b.block({x, 0, 0}, {0.1f, 0.08f}, {0.08f, 0.07f}, top, kGrip);
  // The trigger sits just in front of the grip, towards the muzzle at +x.
  b.box({x + 0.08f, top - 0.07f, 0}, {0.025f, 0.06f, 0.02f}, kGrip);
}

// The parts that carry the skin, in metres with the muzzle towards +x and the grip's foot at y =
// 0. Neighbouring parts share their end positions, so moving one means moving the next: the Water
// Blaster's box ends at x = 0.31, where its barrel starts.
void buildBody(MeshBuilder& b, WeaponKind kind) {
  const Color w = Color::white();
  switch (kind) {
    case WeaponKind::WaterBlaster:
      b.box({0, 0.36f, 0}, {0.62f, 0.18f, 0.14f}, w);
      b.block({-0.42f, 0.24f, 0}, {0.16f, 0.1f}, {0.22f, 0.12f}, 0.2f, w);
      tube(b, 0.31f, 0.6f, 0.39f, 0.045f, w);
      tube(b, 0.08f, 0.45f, 0.26f, 0.042f, w);
      break;
    case WeaponKind::PaintBlaster:
      b.box({0, 0.37f, 0}, {0.56f, 0.2f, 0.16f}, w);
      b.box({0.33f, 0.37f, 0}, {0.12f, 0.15f, 0.13f}, w);
      b.block({-0.38f, 0.27f, 0}, {0.18f, 0.1f}, {0.2f, 0.12f}, 0.18f, w);
      tube(b, 0.39f, 0.62f, 0.38f, 0.06f, w);
      break;
    case WeaponKind::FoamCannon:
      tube(b, -0.5f, 0.32f, 0.42f, 0.13f, w);
      // Starts with the tube's own radius and end, so the bell grows out of it without a step.
      flare(b, 0.32f, 0.55f, 0.42f, 0.13f, 0.19f, w);
      b.box({-0.1f, 0.57f, 0}, {0.3f, 0.05f, 0.06f}, w);
      break;
    case WeaponKind::ConfettiLauncher:
      tube(b, -0.45f, 0.3f, 0.38f, 0.07f, w);
      flare(b, 0.3f, 0.58f, 0.38f, 0.07f, 0.17f, w);
      // A drum lying across the barrel; its yellow hub in buildTrim is 0.005 longer at each end,
      // so that it shows.
      b.cylinder({-0.05f, 0.38f, -0.12f}, {-0.05f, 0.38f, 0.12f}, 0.14f, kRound, w);
      break;
  }
}

// The parts that keep their own colours whatever the skin. Its positions are matched by hand to
// buildBody's, so change both together.
void buildTrim(MeshBuilder& b, WeaponKind kind) {
  switch (kind) {
    case WeaponKind::WaterBlaster:
      grip(b, -0.14f, 0.28f);
      b.ball({-0.04f, 0.52f, 0}, {0.17f, 0.09f, 0.09f}, 12, 6, kTank);
      tube(b, 0.6f, 0.66f, 0.39f, 0.03f, kOrange);
      // A sleeve slightly thicker than the tube it wraps (0.047 against 0.042), so the two
      // surfaces don't coincide.
      tube(b, 0.2f, 0.34f, 0.26f, 0.047f, kGrip);
      break;
    case WeaponKind::PaintBlaster:
      grip(b, -0.12f, 0.28f);
      // The hopper stands on the body's top at 0.47 and widens upwards; the three paint balls are
      // set around its rim at 0.66.
      b.cone({0, 0.47f, 0}, {0, 0.66f, 0}, 0.06f, 0.12f, kRound, {0.9f, 0.92f, 0.95f, 1});
      b.ball({-0.04f, 0.68f, 0.03f}, {0.04f, 0.04f, 0.04f}, 8, 4, {0.95f, 0.2f, 0.2f, 1});
      b.ball({0.04f, 0.68f, -0.02f}, {0.04f, 0.04f, 0.04f}, 8, 4, {0.2f, 0.7f, 0.3f, 1});
      b.ball({0, 0.7f, 0.05f}, {0.04f, 0.04f, 0.04f}, 8, 4, {0.2f, 0.45f, 0.95f, 1});
      tube(b, 0.6f, 0.65f, 0.38f, 0.065f, kYellow);
      break;
    case WeaponKind::FoamCannon:
      grip(b, -0.3f, 0.3f);
      grip(b, 0.12f, 0.3f);
      tube(b, -0.28f, 0.04f, 0.22f, 0.07f, kWhite);
      tube(b, 0.55f, 0.58f, 0.42f, 0.2f, kWhite);
      b.box({-0.1f, 0.62f, 0}, {0.08f, 0.05f, 0.03f}, kOrange);
      break;
    case WeaponKind::ConfettiLauncher:
      grip(b, -0.2f, 0.31f);
      tube(b, -0.5f, -0.45f, 0.38f, 0.08f, kGrip);
      b.cylinder({-0.05f, 0.38f, -0.125f}, {-0.05f, 0.38f, 0.125f}, 0.06f, kRound, kYellow);
      // Confetti caught in the bell's mouth.
      for (int i = 0; i < 8; ++i) {
        // Eight pieces 45 degrees apart on a circle of radius 0.11 round the barrel's axis, within
        // the bell's 0.17.
        const float a = sb::kPi / 4 * static_cast<float>(i);
        b.box({0.57f, 0.38f + 0.11f * std::sin(a), 0.11f * std::cos(a)}, {0.02f, 0.035f, 0.035f}, rainbow(i));
      }
      break;
  }
}

}  // namespace

// The titles point into constant tables, so callers needn't free or copy them.
const char* weaponTitle(WeaponKind kind) { return kTitles[kindIndex(kind)]; }
const char* weaponSkinTitle(WeaponKind kind, int skin) { return skinOf(kind, skin).title; }

std::shared_ptr<sb::Mesh> weaponBodyMesh(WeaponKind kind) {
  // The key holds the kind only: all skins of a weapon share one body mesh and differ just in
  // material.
  return cachedMesh(std::string("weaponBody") + kKeys[kindIndex(kind)], [kind] {
    MeshBuilder b;
    // Must come before buildBody, as the mapper applies only to faces added after it.
    b.setUvMapper(sideUv);
    buildBody(b, kind);
    return b.build(std::string(kKeys[kindIndex(kind)]) + "Body");
  });
}

std::shared_ptr<sb::Mesh> weaponTrimMesh(WeaponKind kind) {
  return cachedMesh(std::string("weaponTrim") + kKeys[kindIndex(kind)], [kind] {
    // No mapper here: the trim is drawn by vertex colour, so its texture coordinates stay at 0.
    MeshBuilder b;
    buildTrim(b, kind);
    return b.build(std::string(kKeys[kindIndex(kind)]) + "Trim");
  });
}

// Paints a new texture on each call, 16384 pixels, and doesn't cache it; a caller that needs it
// repeatedly should keep the result.
std::shared_ptr<sb::Texture> weaponSkin(WeaponKind kind, int skin) {
  const SkinDef& def = skinOf(kind, skin);
  std::string name = std::string(kKeys[kindIndex(kind)]) + "_" + def.title;
  // Drops the title's spaces, so "Lime Splash" gives "WaterBlaster_LimeSplash".
  name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
  auto t = std::make_shared<sb::Texture>(name, kSkinSize, kSkinSize);
  for (int y = 0; y < kSkinSize; ++y)
    for (int x = 0; x < kSkinSize; ++x)
      t->setPixel(
          x, y,
          paint(def, (static_cast<float>(x) + 0.5f) / kSkinSize, (static_cast<float>(y) + 0.5f) / kSkinSize));
  return t;
}

// Body and trim are separate children because they need different materials. The trim's material
// is shared with other models, so changing it through this weapon would recolour those too.
sb::Object& weaponModel(sb::Engine& engine, sb::Object* parent, const std::string& name, WeaponKind kind,
                        std::shared_ptr<sb::Material> skin) {
  sb::Object& root = sb::build::object(engine, name, parent).object();
  meshObject(engine, &root, "Body", weaponBodyMesh(kind), std::move(skin));
  meshObject(engine, &root, "Trim", weaponTrimMesh(kind), vertexColourMaterial());
  return root;
}

}  // namespace art
