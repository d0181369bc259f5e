// Tyres and rims as lofts about the axle.
#include "art/wheel_model.h"

#include <cmath>

#include "art/kit_cache.h"
#include "art/mesh_builder.h"

namespace art {

namespace {

/// Sides round a tyre: round enough at a bus's size, few enough for a town of cars.
constexpr int kTyreSides = 18;
/// Spokes (and wheel nuts) of a rim.
constexpr int kSpokes = 6;

std::string keyOf(const WheelModelDef& d) {
  return art::keyOf(d.radius) + art::keyOf(d.width) + art::keyOf(d.rim) + art::keyOf(d.tyre);
}

}  // namespace

std::shared_ptr<sb::Mesh> tyreMesh(const WheelModelDef& d) {
  return cachedMesh("tyre" + keyOf(d), [&] {
    MeshBuilder b;
    const float h = d.width / 2, r = d.radius;
    const Vector3 x = Vector3::right();
    // Rounded shoulders: the tread is full radius, the sidewalls fall in to the bead.
    std::vector<std::vector<Vector3>> rings;
    const float xs[] = {-h, -h * 0.8f, h * 0.8f, h};
    const float rs[] = {r * 0.8f, r, r, r * 0.8f};
    for (int i = 0; i < 4; ++i) rings.push_back(circle({xs[i], 0, 0}, x, rs[i], kTyreSides, Vector3::up()));
    b.loft(rings, d.tyre);
    return b.build("Tyre");
  });
}

std::shared_ptr<sb::Mesh> rimMesh(const WheelModelDef& d) {
  return cachedMesh("rim" + keyOf(d), [&] {
    MeshBuilder b;
    const float h = d.width / 2 + 0.012f, r = d.radius * 0.62f;
    const Vector3 x = Vector3::right();
    const Color dark{d.rim.r * 0.45f, d.rim.g * 0.45f, d.rim.b * 0.45f, 1};
    // The dish: a dark drum with a bright lip, proud of the sidewall on both faces.
    b.cylinder({-h, 0, 0}, {h, 0, 0}, r * 0.92f, kTyreSides, dark);
    b.loft({circle({-h - 0.005f, 0, 0}, x, r, kTyreSides, Vector3::up()),
            circle({-h + 0.03f, 0, 0}, x, r, kTyreSides, Vector3::up())},
           d.rim);
    b.loft({circle({h - 0.03f, 0, 0}, x, r, kTyreSides, Vector3::up()),
            circle({h + 0.005f, 0, 0}, x, r, kTyreSides, Vector3::up())},
           d.rim);
    for (float side : {-1.f, 1.f}) {
      const float face = side * (h + 0.01f);
      b.cylinder({face - side * 0.03f, 0, 0}, {face + side * 0.02f, 0, 0}, r * 0.28f, 10, d.rim);
      // Spokes from hub to lip, so a turning wheel reads as turning.
      for (int s = 0; s < kSpokes; ++s) {
        float a = 2 * sb::kPi * static_cast<float>(s) / kSpokes;
        Vector3 dir{0, std::cos(a), std::sin(a)};
        b.place({face, 0, 0}, sb::Quaternion::fromToRotation(Vector3::up(), dir));
        b.box({0, r * 0.6f, 0}, {0.03f, r * 0.75f, r * 0.16f}, d.rim);
        b.box({side * 0.02f, r * 0.2f, 0}, {0.03f, r * 0.07f, r * 0.07f}, dark);
        b.resetPlacement();
      }
    }
    return b.build("Hub");
  });
}

void createWheel(sb::Engine& engine, sb::Object& wheel, const WheelModelDef& def) {
  meshObject(engine, &wheel, "Tyre", tyreMesh(def), vertexColourMaterial());
  meshObject(engine, &wheel, "Hub", rimMesh(def), vertexColourMaterial());
}

}  // namespace art
