// Pick-ups and hazards from boxes, cylinders and cones.
#include "art/pickup_models.h"

#include <cmath>

#include "art/kit_cache.h"
#include "art/mesh_builder.h"

namespace art {

namespace {
// Builds each model from coloured primitives inside a lambda handed to cachedMesh with a key. The
// fuel can, stopwatch and barrel take no input, so a fixed name is enough; the arch adds its
// width, the one value its shape depends on. Any new parameter that changes a shape has to join
// its key too, or different shapes would share one entry.
const Color kRed{0.85f, 0.1f, 0.08f, 1}, kWhite{0.96f, 0.96f, 0.94f, 1}, kBlack{0.08f, 0.08f, 0.09f, 1};
const Color kOrange{1, 0.45f, 0.05f, 1}, kBlue{0.15f, 0.5f, 0.95f, 1};
constexpr int kBarrelBands = 4;  ///< orange and white bands up a barrel
}  // namespace

std::shared_ptr<sb::Mesh> fuelCanMesh() {
  return cachedMesh("fuelCan", [] {
    MeshBuilder b;
    b.box({0, 0.33f, 0}, {0.5f, 0.66f, 0.3f}, kRed);
    // The handle's three bars and the spout.
    for (float x : {-0.15f, 0.f, 0.15f}) b.box({x, 0.7f, 0}, {0.05f, 0.08f, 0.08f}, kRed);
    b.box({0, 0.75f, 0}, {0.36f, 0.05f, 0.08f}, kRed);
    b.cylinder({0.17f, 0.66f, 0}, {0.23f, 0.8f, 0}, 0.05f, 8, kBlack);
    b.box({0, 0.33f, 0.155f}, {0.3f, 0.4f, 0.02f}, {0.95f, 0.8f, 0.1f, 1});
    return b.build("FuelCan");
  });
}

std::shared_ptr<sb::Mesh> stopwatchMesh() {
  return cachedMesh("stopwatch", [] {
    MeshBuilder b;
    b.cylinder({0, 0, -0.06f}, {0, 0, 0.06f}, 0.6f, 20, kBlue);
    // Narrower than the blue case but 0.02 longer at each end, so the white face stands proud and
    // leaves a blue rim 0.1 wide.
    b.cylinder({0, 0, -0.08f}, {0, 0, 0.08f}, 0.5f, 20, kWhite);
    b.cylinder({0, 0.6f, 0}, {0, 0.75f, 0}, 0.1f, 8, kBlue);
    b.box({0, 0.8f, 0}, {0.3f, 0.08f, 0.12f}, kBlue);
    // Hands at ten past two, on both faces, and the hour marks.
    for (float z : {-0.09f, 0.09f}) {
      b.box({0.12f, 0.08f, z}, {0.3f, 0.05f, 0.02f}, kBlack);
      b.box({0, 0.17f, z}, {0.05f, 0.38f, 0.02f}, kBlack);
      for (int h = 0; h < 12; ++h) {
        // Steps of 30 degrees, clockwise from the top as seen from +z: h = 3 gives 90 degrees, so
        // the mark lands at (0.42, 0).
        const float a = sb::kPi / 6 * static_cast<float>(h);
        b.box({0.42f * std::sin(a), 0.42f * std::cos(a), z}, {0.05f, 0.05f, 0.02f}, kBlack);
      }
    }
    return b.build("Stopwatch");
  });
}

std::shared_ptr<sb::Mesh> barrelMesh() {
  return cachedMesh("barrel", [] {
    MeshBuilder b;
    const float step = 0.9f / kBarrelBands;
    for (int i = 0; i < kBarrelBands; ++i) {
      const float y = -0.45f + step * static_cast<float>(i);
      // A band's top radius equals the next one's bottom radius (0.48, 0.46, 0.44), so the side
      // tapers from 0.5 to 0.42 without steps.
      b.cone({0, y, 0}, {0, y + step, 0}, 0.5f - 0.02f * static_cast<float>(i),
             0.48f - 0.02f * static_cast<float>(i), 12, i % 2 == 0 ? kOrange : kWhite);
    }
    b.cylinder({0, -0.5f, 0}, {0, -0.45f, 0}, 0.5f, 12, kBlack);
    b.cylinder({0, 0.45f, 0}, {0, 0.5f, 0}, 0.3f, 12, kOrange);
    return b.build("Barrel");
  });
}

std::shared_ptr<sb::Mesh> finishArchMesh(float width) {
  return cachedMesh("finishArch" + keyOf(width), [&] {
    MeshBuilder b;
    const float half = width / 2, top = 5.4f, depth = 0.25f;
    for (float side : {-1.f, 1.f}) {
      b.box({side * half, top / 2, 0}, {0.35f, top, 0.35f}, kWhite);
      b.box({side * half, 0.1f, 0}, {0.6f, 0.2f, 0.6f}, kBlack);
    }
    // A chequered banner two squares deep across the top.
    const int squares = std::max(4, static_cast<int>(width / 0.8f));
    const float cell = width / static_cast<float>(squares);
    for (int row = 0; row < 2; ++row)
      for (int i = 0; i < squares; ++i) {
        const float x = -half + cell * (static_cast<float>(i) + 0.5f),
                    y = top - cell * (static_cast<float>(row) + 0.5f);
        b.box({x, y, 0}, {cell, cell, depth}, (i + row) % 2 == 0 ? kBlack : kWhite);
      }
    return b.build("FinishArch");
  });
}

}  // namespace art
