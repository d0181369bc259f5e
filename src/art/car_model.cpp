// Cars as lofted side profiles: a lower body, a glass cabin under a painted roof, wheels and lamps.
#include "art/car_model.h"

#include <array>
#include <vector>

#include "art/kit_cache.h"
#include "art/mesh_builder.h"
#include "platform/render/renderer.h"

namespace art {

namespace {

const Color kTyre{0.08f, 0.08f, 0.09f, 1}, kRim{0.7f, 0.7f, 0.72f, 1};
const Color kHead{1, 0.96f, 0.82f, 1}, kTail{0.85f, 0.08f, 0.06f, 1}, kBlack{0.1f, 0.1f, 0.11f, 1};

// trafficCar moves four places along this list from one car of a kind to the next, so the count
// must stay odd: with seven paints each kind gets them all, with eight it would get only two.
const std::array<Color, 7> kPaints{{{0.75f, 0.1f, 0.1f, 1},
                                    {0.1f, 0.3f, 0.7f, 1},
                                    {0.9f, 0.9f, 0.9f, 1},
                                    {0.15f, 0.15f, 0.15f, 1},
                                    {0.2f, 0.55f, 0.3f, 1},
                                    {0.95f, 0.6f, 0.1f, 1},
                                    {0.55f, 0.6f, 0.65f, 1}}};

/// m along the car to its nose and its tail.
float noseOf(CarKind k) { return k == CarKind::Hatchback ? 1.95f : 2.1f; }
// Both ends repeat the first and last station of each kind's body in carMesh. Bumpers and lamps
// are placed from them, so moving an end station means changing the number here too.
float tailOf(CarKind k) { return k == CarKind::Hatchback ? -1.9f : -2.1f; }

/// One station of a side profile: z along the car, the bottom and top of the section there.
struct Station {
  float z, bottom, top;
};

/// A loft of bevelled sections through the stations, `halfWidth` either side of the middle.
void profile(MeshBuilder& b, const std::vector<Station>& stations, float halfWidth, float bevel, Color c) {
  std::vector<std::vector<Vector3>> rings;
  for (const Station& s : stations) {
    // A low section takes at most 30% of its height as bevel, which keeps the side's top corner
    // above the bottom: the saloon's nose, 0.35 to 0.65 m, gets 0.09 m instead of 0.12 m.
    const float e = std::min(bevel, (s.top - s.bottom) * 0.3f);
    rings.push_back({{-halfWidth, s.bottom, s.z},
                     {halfWidth, s.bottom, s.z},
                     {halfWidth, s.top - e, s.z},
                     {halfWidth - e, s.top, s.z},
                     {-halfWidth + e, s.top, s.z},
                     {-halfWidth, s.top - e, s.z}});
  }
  b.loft(rings, c);
}

void wheels(MeshBuilder& b, float halfTrack, float front, float rear, float radius) {
  for (float z : {front, rear})
    for (float side : {-1.f, 1.f}) {
      const float x = side * halfTrack;
      b.cylinder({x - 0.11f, radius, z}, {x + 0.11f, radius, z}, radius, 12, kTyre);
      // The rim starts 1 cm inside the tyre's outer face and ends 1.5 cm beyond it; the factor
      // side turns it outwards on both sides of the car.
      b.cylinder({x + side * 0.1f, radius, z}, {x + side * 0.125f, radius, z}, radius * 0.6f, 8, kRim);
    }
}

}  // namespace

std::shared_ptr<sb::Mesh> carMesh(const CarModelDef& d) {
  // The key holds each field that the build reads. A new field that changes the mesh must join it,
  // or two different cars would share one mesh.
  return cachedMesh("car" + std::to_string(static_cast<int>(d.kind)) + keyOf(d.paint) + keyOf(d.glass), [&] {
    MeshBuilder b;
    const float halfW = 0.88f, r = 0.33f;
    switch (d.kind) {
      case CarKind::Saloon:
        profile(b,
                {{-2.1f, 0.3f, 0.85f},
                 {-1.85f, 0.28f, 1.0f},
                 {1.4f, 0.28f, 0.95f},
                 {2.0f, 0.3f, 0.8f},
                 {2.1f, 0.35f, 0.65f}},
                halfW, 0.12f, d.paint);
        // The glass starts at 0.95 m, just under the body's top, which falls from 0.998 m at the
        // glass's rear end to 0.957 m at its front, so no gap shows along the joint.
        profile(b,
                {{-1.75f, 0.95f, 1.05f}, {-1.3f, 0.95f, 1.42f}, {0.3f, 0.95f, 1.42f}, {0.95f, 0.95f, 1.0f}},
                halfW - 0.08f, 0.08f, d.glass);
        b.block({0, 1.42f, -0.5f}, {1.56f, 1.55f}, {1.5f, 1.45f}, 0.04f, d.paint);
        // No arches are cut in the body, so the tyres show by passing its side: 0.78 + 0.11 = 0.89
        // m against 0.88 m.
        wheels(b, halfW - 0.1f, 1.35f, -1.35f, r);
        break;
      case CarKind::Hatchback:
        profile(b,
                {{-1.9f, 0.3f, 0.95f},
                 {-1.8f, 0.28f, 1.0f},
                 {1.3f, 0.28f, 0.9f},
                 {1.85f, 0.32f, 0.75f},
                 {1.95f, 0.36f, 0.62f}},
                halfW - 0.03f, 0.12f, d.paint);
        profile(b, {{-1.85f, 0.98f, 1.2f}, {-1.7f, 0.98f, 1.45f}, {0.2f, 0.95f, 1.45f}, {0.85f, 0.9f, 0.95f}},
                halfW - 0.1f, 0.08f, d.glass);
        b.block({0, 1.45f, -0.8f}, {1.55f, 1.9f}, {1.5f, 1.85f}, 0.04f, d.paint);
        wheels(b, halfW - 0.12f, 1.2f, -1.25f, r);
        break;
      case CarKind::Van:
        profile(b,
                {{-2.1f, 0.32f, 1.85f},
                 {1.2f, 0.32f, 1.85f},
                 {1.75f, 0.32f, 1.2f},
                 {2.05f, 0.32f, 0.95f},
                 {2.1f, 0.38f, 0.75f}},
                halfW + 0.04f, 0.15f, d.paint);
        // Glass on the cab's windscreen and side windows, just proud of the body.
        for (float side : {-1.f, 1.f})
          b.box({side * (halfW + 0.05f), 1.42f, 0.9f}, {0.02f, 0.42f, 0.8f}, d.glass);
        // On the cab's rake, which falls 1.18 m for every metre forward.
        b.slab({{-0.8f, 1.31f, 1.68f}, {0.8f, 1.31f, 1.68f}, {0.8f, 1.79f, 1.27f}, {-0.8f, 1.79f, 1.27f}},
               Vector3{0, 0.646f, 0.763f}, 0.03f, d.glass);
        // One box right through the body makes the strip on both sides: at 1.86 m against the
        // body's 1.84 m, 1 cm shows on each.
        b.box({0, 0.95f, -1.2f}, {1.86f, 0.05f, 1.6f}, kBlack);
        wheels(b, halfW - 0.08f, 1.45f, -1.45f, r + 0.02f);
        break;
    }
    // Bumpers at both ends.
    const float nose = noseOf(d.kind), tail = tailOf(d.kind);
    b.box({0, 0.36f, nose + 0.02f}, {1.8f, 0.14f, 0.1f}, kBlack);
    b.box({0, 0.36f, tail - 0.02f}, {1.8f, 0.14f, 0.1f}, kBlack);
    return b.build("Car");
  });
}

std::shared_ptr<sb::Mesh> carLampMesh(CarKind kind) {
  return cachedMesh("carLamps" + std::to_string(static_cast<int>(kind)), [&] {
    MeshBuilder b;
    for (float side : {-1.f, 1.f}) {
      b.box({side * 0.62f, 0.62f, noseOf(kind) - 0.02f}, {0.3f, 0.12f, 0.06f}, kHead);
      b.box({side * 0.66f, 0.75f, tailOf(kind) + 0.02f}, {0.22f, 0.16f, 0.06f}, kTail);
    }
    return b.build("CarLamps");
  });
}

CarModelDef trafficCar(int index) {
  CarModelDef d;
  // The remainder keeps the sign of its left side, and -4 % 3 = -1 is no CarKind, so the sign goes
  // first: -4 gives the same car as 4.
  const int i = index < 0 ? -index : index;
  d.kind = static_cast<CarKind>(i % 3);
  // Index 4 is a hatchback with paint 1 + 4 = 5. The pairs of kind and paint repeat after 21 cars.
  d.paint = kPaints[static_cast<std::size_t>(i / 3 + i) % kPaints.size()];
  return d;
}

// Returns the new body, not the car passed in. The lamps hang from the body with no offset, as
// both meshes are built about the same origin.
sb::Object& createCar(sb::Engine& engine, sb::Object& car, const CarModelDef& def) {
  sb::Object& body = meshObject(engine, &car, "Body", carMesh(def), vertexColourMaterial()).object();
  meshObject(engine, &body, "Lamps", carLampMesh(def.kind), glowMaterial()).castShadows = false;
  return body;
}

}  // namespace art
