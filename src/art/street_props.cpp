// Street furniture as small closed parts.
#include "art/street_props.h"

#include <cmath>

#include "art/kit_cache.h"
#include "art/mesh_builder.h"

namespace art {

namespace {
// Builds street furniture from boxes, cylinders and cones in two ways. The functions that return a
// mesh build it through cachedMesh under a key, while the add functions append parts to the
// caller's builder in its current placement and leave building to the caller. That is how
// shelterMesh puts a bench inside itself. Parts that touch share hand-matched offsets, so moving
// one usually means moving its neighbour.
const Color kDark{0.16f, 0.17f, 0.18f, 1};
const Color kWood{0.55f, 0.38f, 0.22f, 1};
}  // namespace

std::shared_ptr<sb::Mesh> lampPostMesh(const LampPostDef& d) {
  return cachedMesh("lampPost" + keyOf(d.height) + keyOf(d.post), [&] {
    MeshBuilder b;
    b.cone({0, 0, 0}, {0, 0.6f, 0}, 0.18f, 0.1f, 8, d.post);
    // The pole ends 0.05 above the collar's start, so they overlap. The height must exceed 0.95 m,
    // or the pole's top would fall to its base or below.
    b.cylinder({0, 0.6f, 0}, {0, d.height - 0.35f, 0}, 0.07f, 8, d.post);
    // The housing: a cap above the glass and a collar below it.
    b.cone({0, d.height + 0.3f, 0}, {0, d.height + 0.55f, 0}, 0.34f, 0.05f, 8, d.post);
    b.cone({0, d.height - 0.4f, 0}, {0, d.height - 0.28f, 0}, 0.1f, 0.22f, 8, d.post);
    return b.build("LampPost");
  });
}

std::shared_ptr<sb::Mesh> lanternMesh() {
  return cachedMesh("lantern", [] {
    MeshBuilder b;
    // Placed at the post's height, the glass fits the housing: its lower end matches the collar's
    // top (-0.28, radius 0.22) and its upper end meets the cap at 0.3. Change these together.
    b.cone({0, -0.28f, 0}, {0, 0.3f, 0}, 0.22f, 0.3f, 8, {1, 0.92f, 0.7f, 1});
    return b.build("Lantern");
  });
}

std::shared_ptr<sb::Mesh> shelterMesh(const ShelterDef& d) {
  return cachedMesh("shelter" + keyOf(d.size.x) + keyOf(d.frame) + keyOf(d.glass), [&] {
    MeshBuilder b;
    const float hx = d.size.x / 2, h = d.size.y, hz = d.size.z / 2;
    for (float x : {-hx, hx})
      for (float z : {-hz + 0.05f, hz - 0.05f}) b.box({x, h / 2, z}, {0.08f, h, 0.08f}, d.frame);
    // The roof slopes to the back, overhanging the front.
    b.slab({{-hx - 0.15f, h + 0.12f, -hz - 0.35f},
            {hx + 0.15f, h + 0.12f, -hz - 0.35f},
            {hx + 0.15f, h - 0.05f, hz + 0.15f},
            {-hx - 0.15f, h - 0.05f, hz + 0.15f}},
           {0, 1, 0.15f}, 0.08f, d.frame);
    b.box({0, h - 0.1f, -hz - 0.3f}, {d.size.x + 0.3f, 0.22f, 0.06f}, {0.95f, 0.95f, 0.95f, 1});
    // Glass at the back and at both ends, with a rail across the middle.
    b.box({0, h * 0.55f, hz - 0.05f}, {d.size.x - 0.08f, h * 0.8f, 0.03f}, d.glass);
    // The rail's outer side touches the inner side of the glass at hz - 0.065, so the two don't
    // overlap.
    b.box({0, 0.9f, hz - 0.09f}, {d.size.x - 0.08f, 0.06f, 0.05f}, d.frame);
    // Taking 0.18 off the depth ends the glass at the inner faces of the corner posts, 0.09 in
    // from each end.
    for (float x : {-hx, hx}) b.box({x, h * 0.55f, 0}, {0.03f, h * 0.8f, d.size.z - 0.18f}, d.glass);
    // A timetable board on the right end, a bench along the back.
    b.box({hx - 0.05f, 1.5f, -hz + 0.3f}, {0.12f, 1.1f, 0.7f}, {0.95f, 0.95f, 0.9f, 1});
    b.box({hx - 0.13f, 1.5f, -hz + 0.3f}, {0.04f, 0.95f, 0.6f}, {0.9f, 0.72f, 0.15f, 1});
    // The bench's backrest is on its +z side, towards the back glass, so it needs moving but no
    // turning.
    b.place({0, 0, hz - 0.5f});
    addBench(b);
    b.resetPlacement();
    return b.build("Shelter");
  });
}

std::shared_ptr<sb::Mesh> stopSignMesh() {
  return cachedMesh("stopSign", [] {
    MeshBuilder b;
    b.cylinder({0, 0, 0}, {0, 2.6f, 0}, 0.05f, 8, {0.7f, 0.7f, 0.72f, 1});
    // Each layer of the plate is deeper than the one before (0.05, 0.07, then 0.08 either way), so
    // the inner shapes show on both sides.
    b.cylinder({0, 2.2f, -0.05f}, {0, 2.2f, 0.05f}, 0.32f, 16, {0.95f, 0.95f, 0.95f, 1});
    b.cylinder({0, 2.2f, -0.07f}, {0, 2.2f, 0.07f}, 0.26f, 16, {0.1f, 0.55f, 0.25f, 1});
    b.box({0, 2.2f, 0}, {0.3f, 0.12f, 0.16f}, {0.98f, 0.85f, 0.1f, 1});
    b.box({0, 1.45f, 0}, {0.32f, 0.5f, 0.06f}, {0.95f, 0.95f, 0.95f, 1});
    return b.build("StopSign");
  });
}

void addBench(MeshBuilder& b) {
  for (float x : {-0.8f, 0.8f}) {
    b.box({x, 0.22f, 0}, {0.08f, 0.44f, 0.4f}, kDark);
    b.box({x, 0.65f, 0.18f}, {0.08f, 0.5f, 0.06f}, kDark);
  }
  for (float z : {-0.12f, 0.02f, 0.15f}) b.box({0, 0.46f, z}, {1.9f, 0.05f, 0.11f}, kWood);
  for (float y : {0.62f, 0.78f}) b.box({0, y, 0.21f}, {1.9f, 0.11f, 0.04f}, kWood);
}

void addFence(MeshBuilder& b, float length, Color color) {
  // A 2 m fence gives 5 gaps of 0.4 m and 6 pickets, since the loop below includes both ends. The
  // minimum of 2 keeps a very short fence at three pickets.
  const int pickets = std::max(2, static_cast<int>(length / 0.35f));
  const float pitch = length / static_cast<float>(pickets);
  for (int i = 0; i <= pickets; ++i) {
    const float x = -length / 2 + pitch * static_cast<float>(i);
    b.box({x, 0.45f, 0}, {0.08f, 0.9f, 0.03f}, color);
  }
  for (float y : {0.3f, 0.7f}) b.box({0, y, -0.03f}, {length, 0.07f, 0.03f}, color);
}

void addTrafficLight(MeshBuilder& b) {
  b.cylinder({0, 0, 0}, {0, 3.2f, 0}, 0.07f, 8, kDark);
  b.box({0, 3.6f, 0}, {0.34f, 0.95f, 0.26f}, {0.12f, 0.12f, 0.12f, 1});
  const Color lens[3] = {{0.9f, 0.12f, 0.1f, 1}, {0.95f, 0.7f, 0.1f, 1}, {0.15f, 0.85f, 0.3f, 1}};
  for (int i = 0; i < 3; ++i) {
    // Red, amber and green sit at 3.9, 3.6 and 3.3 m, centred on the housing at 3.6.
    const float y = 3.9f - 0.3f * static_cast<float>(i);
    b.cylinder({0, y, 0.13f}, {0, y, 0.17f}, 0.09f, 10, lens[i]);
    b.box({0, y + 0.1f, 0.2f}, {0.24f, 0.03f, 0.1f}, {0.12f, 0.12f, 0.12f, 1});
  }
}

}  // namespace art
