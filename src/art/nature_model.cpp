// Plants and rocks from cones and lumpy balls, tinted per seed.
#include "art/nature_model.h"

#include <cmath>

#include "art/kit_cache.h"
#include "art/mesh_builder.h"
#include "platform/render/renderer.h"

namespace art {

namespace {

// Builds plants and rocks as coloured faces in a caller's MeshBuilder. createScatter passes each
// placement through addPlant into one builder, then turns the result into a single mesh object.
// addPlant uses cones for trunks and conifer tiers, and lump for crowns, bushes and rocks. Their
// variation comes from hash01, which depends on nothing but seed and salt, so the same placements
// give the same shapes. Salt 1 picks the tint and lump's salts start at 31, so for one seed the
// two don't share a draw.
float hash01(std::uint32_t seed, std::uint32_t salt) {
  std::uint32_t h = seed * 747796405u + salt * 2891336453u;
  h = ((h >> ((h >> 28) + 4)) ^ h) * 277803737u;
  h = (h >> 22) ^ h;
  return static_cast<float>(h & 0xffffu) / 65535.f;
}

const Color kBark{0.4f, 0.27f, 0.16f, 1};
const Color kLeafA{0.22f, 0.5f, 0.2f, 1}, kLeafB{0.38f, 0.6f, 0.22f, 1};
const Color kNeedleA{0.12f, 0.36f, 0.2f, 1}, kNeedleB{0.18f, 0.44f, 0.24f, 1};
const Color kRockA{0.48f, 0.46f, 0.43f, 1}, kRockB{0.6f, 0.57f, 0.52f, 1};

/// A ball with its points pushed in and out a little, so no two rocks or crowns look alike.
void lump(MeshBuilder& b, Vector3 centre, Vector3 radii, std::uint32_t seed, Color c, int segments = 7) {
  const int rings = 4;
  auto at = [&](int r, int s) {
    const float phi = sb::kPi * static_cast<float>(r) / rings;
    const float th = 2 * sb::kPi * static_cast<float>(s % segments) / static_cast<float>(segments);
    // The poles keep factor 1 because each is one point shared by a whole fan of faces. Other
    // points are pushed to between 0.82 and 1.12 of the radius.
    const float k = (r == 0 || r == rings)
                        ? 1.f
                        : 0.82f + 0.3f * hash01(seed, static_cast<std::uint32_t>(r * 31 + s % segments));
    return centre + Vector3{radii.x * std::sin(phi) * std::cos(th) * k,
                            radii.y * std::cos(phi) * (r == 0 || r == rings ? 1 : k),
                            radii.z * std::sin(phi) * std::sin(th) * k};
  };
  std::vector<std::vector<Vector3>> ringPts;
  for (int r = 1; r < rings; ++r) {
    std::vector<Vector3> ring;
    for (int s = 0; s < segments; ++s) ring.push_back(at(r, s));
    ringPts.push_back(ring);
  }
  // Bands between rings, closed by cones to the poles.
  b.loft(ringPts, c, false, false);
  const Vector3 top = at(0, 0), bottom = at(rings, 0);
  for (int s = 0; s < segments; ++s) {
    const int t = (s + 1) % segments;
    const auto& first = ringPts.front();
    const auto& last = ringPts.back();
    // The triangle's centroid less the ball's centre gives a direction out of the ball, worked out
    // per face because the bumps tilt each one differently.
    b.face({top, first[static_cast<std::size_t>(s)], first[static_cast<std::size_t>(t)]},
           (top + first[static_cast<std::size_t>(s)] + first[static_cast<std::size_t>(t)]) / 3.f - centre, c);
    b.face({bottom, last[static_cast<std::size_t>(t)], last[static_cast<std::size_t>(s)]},
           (bottom + last[static_cast<std::size_t>(s)] + last[static_cast<std::size_t>(t)]) / 3.f - centre,
           c);
  }
}

}  // namespace

void addPlant(MeshBuilder& b, const Placement& p) {
  const float s = p.size;
  const Vector3 o = p.at;
  const float tint = hash01(p.seed, 1);
  switch (p.kind) {
    case PlantKind::RoundTree: {
      b.cone(o, o + Vector3{0, 2.6f * s, 0}, 0.22f * s, 0.14f * s, 6, kBark);
      const Color leaf = sb::lerp(kLeafA, kLeafB, tint);
      // At size 1 the crown's underside is at 3.8 - 1.6 = 2.2 m, below the trunk's top at 2.6, so
      // no gap shows.
      lump(b, o + Vector3{0, 3.8f * s, 0}, Vector3{1.7f, 1.6f, 1.7f} * s, p.seed, leaf);
      lump(b, o + Vector3{0.7f * s, 4.6f * s, 0.3f * s}, Vector3{1.1f, 1.1f, 1.1f} * s, p.seed + 7,
           sb::lerp(leaf, kLeafB, 0.4f));
      break;
    }
    case PlantKind::Conifer: {
      b.cone(o, o + Vector3{0, 1.2f * s, 0}, 0.2f * s, 0.15f * s, 6, kBark);
      const Color needle = sb::lerp(kNeedleA, kNeedleB, tint);
      for (int i = 0; i < 3; ++i) {
        // At size 1 the tiers start at 1, 2.6 and 4.2 m with radii 1.7, 1.25 and 0.8. Each is 2.4
        // tall, so it overlaps the next by 0.8.
        const float y = (1 + 1.6f * static_cast<float>(i)) * s,
                    r = (1.7f - 0.45f * static_cast<float>(i)) * s;
        b.cone(o + Vector3{0, y, 0}, o + Vector3{0, y + 2.4f * s, 0}, r, 0, 8, needle);
      }
      break;
    }
    case PlantKind::Bush:
      // The underside lies 0.15 below the foot at size 1, which keeps the bush from hovering on
      // uneven ground. The rock sinks 0.35 the same way.
      lump(b, o + Vector3{0, 0.45f * s, 0}, Vector3{0.9f, 0.6f, 0.8f} * s, p.seed,
           sb::lerp(kLeafA, kLeafB, tint), 6);
      break;
    case PlantKind::Rock:
      lump(b, o + Vector3{0, 0.25f * s, 0}, Vector3{1.0f, 0.6f, 0.8f} * s, p.seed,
           sb::lerp(kRockA, kRockB, tint), 6);
      break;
  }
}

sb::Object& createScatter(sb::Engine& engine, sb::Object* parent, const std::string& name,
                          const std::vector<Placement>& placements) {
  MeshBuilder b;
  for (const Placement& p : placements) addPlant(b, p);
  return meshObject(engine, parent, name, b.build(name), vertexColourMaterial()).object();
}

}  // namespace art
