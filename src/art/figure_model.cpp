// Figure meshes per limb (cached by colours and size) and the object tree the poser moves.
#include "art/figure_model.h"

#include <array>

#include "art/figure_pose.h"
#include "art/figure_proportions.h"
#include "art/kit_cache.h"
#include "art/mesh_builder.h"
#include "platform/anim/animator.h"
#include "platform/core/builder.h"
#include "platform/render/renderer.h"

namespace art {

namespace {

using namespace figure;

// The palettes are indexed by a hash modulo their size, so adding, removing or reordering entries
// changes the look that existing person numbers get.
const std::array<Color, 6> kSkins{{{0.98f, 0.84f, 0.72f, 1},
                                   {0.93f, 0.76f, 0.6f, 1},
                                   {0.82f, 0.62f, 0.45f, 1},
                                   {0.66f, 0.46f, 0.31f, 1},
                                   {0.49f, 0.33f, 0.22f, 1},
                                   {0.36f, 0.24f, 0.16f, 1}}};
const std::array<Color, 9> kShirts{{{0.85f, 0.2f, 0.25f, 1},
                                    {0.2f, 0.45f, 0.85f, 1},
                                    {0.95f, 0.78f, 0.15f, 1},
                                    {0.25f, 0.65f, 0.35f, 1},
                                    {0.95f, 0.95f, 0.95f, 1},
                                    {0.55f, 0.3f, 0.7f, 1},
                                    {0.95f, 0.5f, 0.15f, 1},
                                    {0.3f, 0.75f, 0.8f, 1},
                                    {0.9f, 0.45f, 0.6f, 1}}};
const std::array<Color, 5> kTrousers{{{0.18f, 0.22f, 0.38f, 1},
                                      {0.25f, 0.25f, 0.27f, 1},
                                      {0.55f, 0.45f, 0.3f, 1},
                                      {0.12f, 0.12f, 0.13f, 1},
                                      {0.35f, 0.45f, 0.6f, 1}}};
const std::array<Color, 5> kHair{{{0.1f, 0.08f, 0.07f, 1},
                                  {0.3f, 0.18f, 0.1f, 1},
                                  {0.55f, 0.35f, 0.18f, 1},
                                  {0.85f, 0.7f, 0.4f, 1},
                                  {0.6f, 0.6f, 0.6f, 1}}};

// Scrambles the bits so that neighbouring inputs give unrelated results. Each step is reversible,
// so different inputs never collide, but 0 maps to 0, and the caller therefore adds a constant
// first.
std::uint32_t mix(std::uint32_t h) {
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  return h;
}

// Height is left out because createFigure scales the whole object, which lets figures of different
// heights share meshes. This overload hides the ones in the enclosing namespace, so colours need
// the art:: prefix here.
std::string keyOf(const FigureDef& d) {
  return art::keyOf(d.skin) + art::keyOf(d.shirt) + art::keyOf(d.trousers) + art::keyOf(d.shoes) +
         art::keyOf(d.hair) + std::to_string(static_cast<int>(d.hairStyle));
}

// The origin is the hip line. As with the other limb builders, the cache key must cover every
// field of `d` that the lambda reads, or one figure would be handed another's colours.
std::shared_ptr<sb::Mesh> torsoMesh(const FigureDef& d) {
  return cachedMesh("figTorso" + keyOf(d), [&] {
    MeshBuilder b;
    b.block({0, -0.04f, 0}, {0.32f, 0.2f}, {0.34f, 0.21f}, 0.16f, d.trousers);
    b.block({0, 0.1f, 0}, {0.32f, 0.2f}, {0.42f, 0.23f}, kTorso - 0.1f, d.shirt);
    b.block({0, kTorso - 0.02f, 0}, {0.42f, 0.23f}, {0.3f, 0.18f}, 0.06f, d.shirt);
    // The neck runs 0.02 m past the head's origin, because the head ball only starts 0.005 m above
    // it (0.13 - 0.125).
    b.cylinder({0, kTorso, 0}, {0, kTorso + kNeck + 0.02f, 0}, 0.055f, 8, d.skin);
    return b.build("Torso");
  });
}

std::shared_ptr<sb::Mesh> headMesh(const FigureDef& d) {
  return cachedMesh("figHead" + art::keyOf(d.skin), [&] {
    MeshBuilder b;
    b.ball({0, 0.13f, 0.01f}, {0.1f, 0.125f, 0.115f}, 10, 6, d.skin);
    b.box({0, 0.11f, 0.125f}, {0.03f, 0.05f, 0.04f}, d.skin);
    const Color eye{0.08f, 0.08f, 0.1f, 1};
    // At the eyes the head's surface lies near z = 0.115, so boxes spanning 0.102 to 0.122 stand
    // out by only a few millimetres. Moving them back hides them.
    for (float x : {-0.038f, 0.038f}) b.box({x, 0.15f, 0.112f}, {0.022f, 0.022f, 0.02f}, eye);
    return b.build("Head");
  });
}

std::shared_ptr<sb::Mesh> hairMesh(const FigureDef& d) {
  return cachedMesh("figHair" + art::keyOf(d.hair) + std::to_string(static_cast<int>(d.hairStyle)), [&] {
    MeshBuilder b;
    // Even a bald head yields a small mesh, so createFigure can add the hair part without a
    // special case.
    if (d.hairStyle == HairStyle::Bald) {
      b.ball({0, 0.24f, -0.02f}, {0.05f, 0.015f, 0.05f}, 6, 3, d.hair);
      return b.build("Hair");
    }
    // A cap over the crown and the back of the head.
    b.ball({0, 0.17f, -0.01f}, {0.108f, 0.1f, 0.12f}, 10, 5, d.hair);
    if (d.hairStyle == HairStyle::Long)
      b.block({0, -0.02f, -0.06f}, {0.2f, 0.08f}, {0.21f, 0.1f}, 0.2f, d.hair);
    if (d.hairStyle == HairStyle::Bun) b.ball({0, 0.22f, -0.12f}, {0.05f, 0.05f, 0.05f}, 8, 4, d.hair);
    return b.build("Hair");
  });
}

// Modelled hanging down from the shoulder at the origin, so turning the object swings it from that
// joint. Nothing in it is left- or right-handed, so both arms use the same mesh.
std::shared_ptr<sb::Mesh> armMesh(const FigureDef& d) {
  return cachedMesh("figArm" + art::keyOf(d.shirt) + art::keyOf(d.skin), [&] {
    MeshBuilder b;
    b.block({0, -0.28f, 0}, {0.085f, 0.09f}, {0.1f, 0.11f}, 0.3f, d.shirt);
    b.block({0, -kArm + 0.1f, 0}, {0.07f, 0.075f}, {0.08f, 0.085f}, 0.22f, d.skin);
    b.ball({0, -kArm + 0.05f, 0.01f}, {0.045f, 0.06f, 0.05f}, 6, 4, d.skin);
    return b.build("Arm");
  });
}

std::shared_ptr<sb::Mesh> thighMesh(const FigureDef& d) {
  return cachedMesh("figThigh" + art::keyOf(d.trousers), [&] {
    MeshBuilder b;
    // Reaches 0.02 m beyond the hip and the knee. The shin also starts 0.02 m above the knee, and
    // the overlap keeps the joint closed when it bends.
    b.block({0, -kThigh - 0.02f, 0}, {0.12f, 0.13f}, {0.15f, 0.17f}, kThigh + 0.04f, d.trousers);
    return b.build("Thigh");
  });
}

std::shared_ptr<sb::Mesh> shinMesh(const FigureDef& d) {
  return cachedMesh("figShin" + art::keyOf(d.trousers) + art::keyOf(d.shoes), [&] {
    MeshBuilder b;
    b.block({0, -kShin + 0.04f, 0}, {0.1f, 0.11f}, {0.12f, 0.13f}, kShin - 0.02f, d.trousers);
    // The shoe spans z from -0.085 to 0.165, so the toes point forward along +z.
    b.box({0, -kShin + 0.03f, 0.04f}, {0.11f, 0.07f, 0.25f}, d.shoes);
    return b.build("Shin");
  });
}

}  // namespace

// The proportions are for a figure kBase tall. This is the same ratio createFigure scales by, so
// the two must change together.
float hipHeight(float height) { return kHip * height / kBase; }
float seatDrop(float height) { return kSeatDrop * height / kBase; }

FigureDef variedFigure(std::uint32_t number) {
  // Unsigned arithmetic wraps, so any person number is valid and gives the same figure every time.
  // Shoes and the idle clip keep their defaults.
  const std::uint32_t h = mix(number * 2654435761u + 12345u);
  FigureDef d;
  d.skin = kSkins[h % kSkins.size()];
  d.shirt = kShirts[(h >> 4) % kShirts.size()];
  d.trousers = kTrousers[(h >> 8) % kTrousers.size()];
  d.hair = kHair[(h >> 12) % kHair.size()];
  // The modulus must match the number of HairStyle values, and their order decides which style a
  // hash picks.
  d.hairStyle = static_cast<HairStyle>((h >> 16) % 4);
  // Bit 20 turns half of the bald figures into short-haired ones, leaving about one in eight bald.
  if (d.hairStyle == HairStyle::Bald && (h >> 20) % 2 == 0) d.hairStyle = HairStyle::Short;
  // Steps of 2.5 mm from 1.6 m up to 1.8475 m; a remainder of 60, for example, gives 1.75 m.
  d.height = 1.6f + static_cast<float>((h >> 22) % 100) / 400.f;
  return d;
}

sb::Object& createFigure(sb::Engine& engine, sb::Object& person, const FigureDef& d, sb::Animator* animator,
                         sb::Vector3 offset) {
  auto figure = sb::build::object(engine, "Figure", &person).at(offset);
  // Scaling the root once lets every part below be placed in the unscaled proportions.
  const float s = d.height / kBase;
  figure.scaled({s, s, s});
  auto material = vertexColourMaterial();
  auto part = [&](const char* name, sb::Object& parent, std::shared_ptr<sb::Mesh> mesh,
                  sb::Vector3 at) -> sb::Object& {
    return meshObject(engine, &parent, name, std::move(mesh), material, at).object();
  };
  sb::Object& body = part("Body", figure, torsoMesh(d), {0, kHip, 0});
  // Head and arms hang from the body and so follow its lean, while the thighs hang from the figure
  // itself and stay put when the torso moves.
  sb::Object& head = part("Head", body, headMesh(d), {0, kTorso + kNeck, 0});
  part("Hair", head, hairMesh(d), {});
  part("ArmL", body, armMesh(d), {-kShoulderX, kTorso - 0.04f, 0});
  part("ArmR", body, armMesh(d), {kShoulderX, kTorso - 0.04f, 0});
  for (int side = 0; side < 2; ++side) {
    sb::Object& thigh =
        part(side == 0 ? "LegL" : "LegR", figure, thighMesh(d), {side == 0 ? -kHipX : kHipX, kHip, 0});
    // The shin is a child of its thigh, placed at the knee, so swinging the thigh carries it
    // along.
    part(side == 0 ? "ShinL" : "ShinR", thigh, shinMesh(d), {0, -kThigh, 0});
  }
  auto& pose = figure.add<FigurePose>();
  pose.animator = animator;
  pose.fallback = d.idleClip;
  return figure;
}

}  // namespace art
