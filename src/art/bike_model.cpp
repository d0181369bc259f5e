// Motorbike bodies from tubes, blocks and side-profile slabs laid out per kind, on the kit's wheels.
#include "art/bike_model.h"

#include <cmath>
#include <string>
#include <vector>

#include "art/kit_cache.h"
#include "art/mesh_builder.h"
#include "art/wheel_model.h"
#include "platform/core/builder.h"
#include "platform/render/renderer.h"

namespace art {

namespace {

const Color kChrome{0.86f, 0.87f, 0.9f, 1}, kBlack{0.08f, 0.08f, 0.09f, 1}, kSeat{0.12f, 0.1f, 0.09f, 1};
const Color kLens{1, 0.95f, 0.78f, 1}, kTail{0.85f, 0.08f, 0.06f, 1}, kScreen{0.35f, 0.45f, 0.55f, 1};
const Color kEngine{0.32f, 0.33f, 0.36f, 1};

/// Sides of the frame's and fork's tubes.
constexpr int kTube = 8;
const Vector3 kAcross{1, 0, 0};

/// A side profile (points as (z, y)) made solid `width` across the bike.
void profile(MeshBuilder& b, const std::vector<Vector2>& zy, float width, Color c) {
  std::vector<Vector3> outline;
  for (const Vector2& p : zy) outline.push_back({0, p.y, p.x});
  b.slab(outline, kAcross, width, c);
}

/// A pair of tubes mirrored either side of the middle, `half` apart at both ends.
void pair(MeshBuilder& b, Vector3 from, Vector3 to, float half, float radius, Color c) {
  for (float s : {-1.f, 1.f}) b.cylinder(from + Vector3{s * half, 0, 0}, to + Vector3{s * half, 0, 0}, radius, kTube, c);
}

/// A fender: boxes along the arc of a wheel's top from `fromDeg` to `toDeg` (0 is straight up, + towards the nose).
void fender(MeshBuilder& b, Vector3 axle, float radius, float fromDeg, float toDeg, float width, Color c) {
  constexpr int kPieces = 6;
  const float step = (toDeg - fromDeg) / kPieces;
  const float chord = 2 * radius * std::sin(std::fabs(step) * sb::kDeg2Rad / 2) + 0.01f;
  for (int i = 0; i < kPieces; ++i) {
    const float a = (fromDeg + step * (static_cast<float>(i) + 0.5f)) * sb::kDeg2Rad;
    b.place(axle + Vector3{0, std::cos(a) * radius, std::sin(a) * radius},
            sb::Quaternion::angleAxis(a * sb::kRad2Deg, kAcross));
    b.box({}, {width, 0.02f, chord}, c);
  }
  b.resetPlacement();
}

struct Points {
  Vector3 front, rear;  ///< axles
  Vector3 head;         ///< top of the steering head
  Vector3 pivot;        ///< swingarm pivot
};

Points pointsOf(BikeKind kind, const BikeLayout& l) {
  Points p;
  p.front = {0, l.frontRadius, l.wheelbase / 2};
  p.rear = {0, l.rearRadius, -l.wheelbase / 2};
  switch (kind) {
    case BikeKind::Sport: p.head = {0, 0.86f, p.front.z - 0.26f}, p.pivot = {0, 0.42f, -0.12f}; break;
    case BikeKind::Cruiser: p.head = {0, 0.9f, p.front.z - 0.5f}, p.pivot = {0, 0.36f, -0.2f}; break;
    case BikeKind::Dirt: p.head = {0, 1.02f, p.front.z - 0.24f}, p.pivot = {0, 0.5f, -0.1f}; break;
  }
  return p;
}

/// Fork, triple clamp, bars with grips, headlamp: the steering parts every kind has.
void steering(MeshBuilder& b, const Points& p, const BikeLayout& l, float lampSize, const BikeModelDef& d) {
  const Color forkColour = d.kind == BikeKind::Cruiser ? kChrome : Color{0.55f, 0.56f, 0.6f, 1};
  pair(b, p.front, p.head - Vector3{0, 0.04f, 0}, 0.075f, 0.026f, forkColour);
  b.box(p.head, {0.2f, 0.05f, 0.09f}, d.frame);
  const Vector3 bar{0, l.barHeight, p.head.z - 0.06f};
  pair(b, p.head, bar, 0.06f, 0.014f, kBlack);
  const float h = l.barWidth / 2;
  b.cylinder(bar - Vector3{h, 0, 0}, bar + Vector3{h, 0, 0}, 0.013f, kTube, kBlack);
  for (float s : {-1.f, 1.f})
    b.cylinder(bar + Vector3{s * (h - 0.12f), 0, 0}, bar + Vector3{s * (h + 0.01f), 0, 0}, 0.02f, kTube, kSeat);
  const Vector3 lamp = p.head + Vector3{0, -0.08f, 0.1f};
  b.cylinder(lamp, lamp + Vector3{0, 0, 0.09f}, lampSize, 10, d.kind == BikeKind::Cruiser ? kChrome : kBlack);
  b.cylinder(lamp + Vector3{0, 0, 0.09f}, lamp + Vector3{0, 0, 0.1f}, lampSize * 0.85f, 10, kLens);
}

void sport(MeshBuilder& b, const Points& p, const BikeModelDef& d) {
  // Twin spars from the head to the pivot over the engine.
  pair(b, p.head, p.pivot + Vector3{0, 0.12f, 0}, 0.12f, 0.03f, d.frame);
  pair(b, p.rear, p.pivot, 0.1f, 0.028f, d.frame);
  b.box({0, 0.42f, 0.12f}, {0.34f, 0.3f, 0.42f}, kEngine);
  b.box({0, 0.6f, 0.2f}, {0.28f, 0.14f, 0.26f}, kEngine);
  // The fairing: a nose round the head, a belly pan under the engine, a screen on top.
  profile(b, {{p.head.z + 0.26f, 0.72f}, {p.head.z + 0.12f, 0.98f}, {p.head.z - 0.18f, 0.9f}, {p.head.z - 0.24f, 0.52f},
              {p.head.z + 0.1f, 0.5f}},
          0.42f, d.paint);
  profile(b, {{0.36f, 0.3f}, {0.3f, 0.22f}, {-0.1f, 0.24f}, {-0.12f, 0.34f}}, 0.36f, d.paint);
  profile(b, {{p.head.z + 0.14f, 0.97f}, {p.head.z - 0.02f, 1.1f}, {p.head.z - 0.1f, 1.06f}, {p.head.z - 0.04f, 0.92f}},
          0.3f, kScreen);
  // A stripe down the fairing's side.
  profile(b, {{p.head.z + 0.2f, 0.7f}, {p.head.z - 0.2f, 0.68f}, {p.head.z - 0.2f, 0.62f}, {p.head.z + 0.16f, 0.64f}},
          0.43f, d.accent);
  b.ball({0, 0.86f, -0.02f}, {0.17f, 0.1f, 0.22f}, 10, 5, d.paint);
  b.ball({0, 0.87f, -0.02f}, {0.05f, 0.1f, 0.225f}, 8, 5, d.accent);
  b.box({0, 0.82f, -0.34f}, {0.22f, 0.06f, 0.34f}, kSeat);
  // The tail hump rising to the rear lamp.
  profile(b, {{-0.22f, 0.76f}, {-0.62f, 0.9f}, {-0.7f, 0.88f}, {-0.66f, 0.78f}, {-0.3f, 0.7f}}, 0.2f, d.paint);
  b.box({0, 0.87f, -0.7f}, {0.12f, 0.04f, 0.02f}, kTail);
  // The silencer tucked up at the right.
  b.cylinder({0.1f, 0.3f, 0.1f}, {0.16f, 0.42f, -0.3f}, 0.035f, kTube, kChrome);
  b.cone({0.16f, 0.42f, -0.3f}, {0.19f, 0.56f, -0.62f}, 0.07f, 0.05f, 10, kChrome);
  fender(b, p.front, 0.36f, -40, 45, 0.12f, d.paint);
}

void cruiser(MeshBuilder& b, const Points& p, const BikeModelDef& d) {
  // A backbone from the head to the seat, down tubes to the cradle under the engine.
  b.cylinder(p.head, {0, 0.7f, -0.35f}, 0.035f, kTube, d.frame);
  pair(b, p.head - Vector3{0, 0.08f, 0}, {0, 0.22f, 0.3f}, 0.06f, 0.028f, d.frame);
  pair(b, {0, 0.22f, 0.3f}, {0, 0.22f, -0.25f}, 0.08f, 0.028f, d.frame);
  pair(b, p.rear, p.pivot, 0.12f, 0.03f, kChrome);
  pair(b, p.rear, {0, 0.7f, -0.4f}, 0.12f, 0.022f, d.frame);
  // A V-twin: two finned cylinders over the crankcase.
  b.box({0, 0.34f, 0.02f}, {0.26f, 0.22f, 0.4f}, kEngine);
  b.cylinder({0, 0.42f, 0.1f}, {0, 0.66f, 0.28f}, 0.08f, 10, kChrome);
  b.cylinder({0, 0.42f, -0.06f}, {0, 0.66f, -0.22f}, 0.08f, 10, kChrome);
  // Two long pipes low down the right.
  for (float y : {0.26f, 0.36f}) {
    b.cylinder({0.12f, y + 0.12f, 0.18f}, {0.2f, y, 0}, 0.03f, kTube, kChrome);
    b.cylinder({0.2f, y, 0}, {0.22f, y + 0.04f, -0.95f}, 0.034f, kTube, kChrome);
  }
  // A teardrop tank, a low stepped seat and a backrest.
  b.ball({0, 0.8f, 0.16f}, {0.19f, 0.12f, 0.3f}, 10, 5, d.paint);
  b.ball({0, 0.81f, 0.16f}, {0.196f, 0.05f, 0.24f}, 10, 4, d.accent);
  b.box({0, 0.66f, -0.22f}, {0.32f, 0.08f, 0.36f}, kSeat);
  b.box({0, 0.72f, -0.48f}, {0.24f, 0.08f, 0.2f}, kSeat);
  pair(b, {0, 0.7f, -0.58f}, {0, 1.08f, -0.64f}, 0.11f, 0.015f, kChrome);
  b.box({0, 1.0f, -0.64f}, {0.22f, 0.14f, 0.04f}, kSeat);
  // Deep fenders over both wheels, floorboards for the feet.
  fender(b, p.front, 0.37f, -70, 70, 0.16f, d.paint);
  fender(b, p.rear, 0.37f, -110, 15, 0.24f, d.paint);
  for (float s : {-1.f, 1.f}) b.box({s * 0.26f, 0.24f, 0.3f}, {0.12f, 0.02f, 0.26f}, kBlack);
  b.box({0, 0.64f, -0.96f}, {0.14f, 0.05f, 0.03f}, kTail);
}

void dirt(MeshBuilder& b, const Points& p, const BikeModelDef& d) {
  // A single cradle and a high seat rail over a small engine.
  b.cylinder(p.head, {0, 0.34f, 0.18f}, 0.028f, kTube, d.frame);
  b.cylinder(p.head - Vector3{0, 0.06f, 0}, {0, 0.8f, -0.2f}, 0.03f, kTube, d.frame);
  pair(b, {0, 0.8f, -0.2f}, {0, 0.9f, -0.65f}, 0.08f, 0.02f, d.frame);
  pair(b, p.rear, p.pivot, 0.09f, 0.026f, kChrome);
  b.box({0, 0.46f, 0.06f}, {0.22f, 0.26f, 0.3f}, kEngine);
  b.cylinder({0, 0.56f, 0.1f}, {0, 0.72f, 0.16f}, 0.07f, 10, kEngine);
  // The pipe sweeps up to a silencer high at the right.
  b.cylinder({0.06f, 0.6f, 0.22f}, {0.13f, 0.45f, 0.3f}, 0.028f, kTube, kChrome);
  b.cylinder({0.13f, 0.45f, 0.3f}, {0.15f, 0.62f, -0.25f}, 0.028f, kTube, kChrome);
  b.cone({0.15f, 0.62f, -0.25f}, {0.16f, 0.76f, -0.6f}, 0.05f, 0.045f, 10, kBlack);
  // A narrow tank, the long flat seat, side panels and a number plate on the front.
  profile(b, {{p.head.z - 0.04f, 0.98f}, {-0.02f, 0.9f}, {0.02f, 0.74f}, {p.head.z - 0.02f, 0.8f}}, 0.26f, d.paint);
  b.box({0, 0.95f, -0.3f}, {0.2f, 0.06f, 0.7f}, kSeat);
  profile(b, {{-0.1f, 0.9f}, {-0.58f, 0.94f}, {-0.5f, 0.74f}, {-0.12f, 0.66f}}, 0.3f, d.accent);
  profile(b, {{-0.58f, 0.94f}, {-0.86f, 0.98f}, {-0.82f, 0.9f}, {-0.56f, 0.86f}}, 0.16f, d.paint);
  b.place(p.head + Vector3{0, -0.02f, 0.12f}, sb::Quaternion::angleAxis(-15, kAcross));
  b.box({}, {0.26f, 0.22f, 0.02f}, d.accent);
  b.box({0, 0, 0.012f}, {0.08f, 0.12f, 0.01f}, kBlack);
  b.resetPlacement();
  // High fenders: a beak under the bars, a long tail over the rear wheel.
  b.place({0, p.head.y - 0.18f, p.front.z}, sb::Quaternion::angleAxis(-8, kAcross));
  b.box({0, 0, -0.08f}, {0.14f, 0.02f, 0.52f}, d.paint);
  b.resetPlacement();
  b.box({0, 0.88f, -0.9f}, {0.14f, 0.02f, 0.4f}, d.paint);
  b.box({0, 0.9f, -0.86f}, {0.08f, 0.03f, 0.02f}, kTail);
}

}  // namespace

BikeLayout bikeLayout(BikeKind kind) {
  switch (kind) {
    case BikeKind::Cruiser: return {1.65f, 0.33f, 0.34f, 0.12f, 0.2f, 0.66f, 1.08f, 0.86f};
    case BikeKind::Dirt: return {1.46f, 0.4f, 0.37f, 0.09f, 0.12f, 0.95f, 1.12f, 0.8f};
    case BikeKind::Sport: break;
  }
  return {1.4f, 0.31f, 0.32f, 0.12f, 0.19f, 0.82f, 0.9f, 0.62f};
}

std::shared_ptr<sb::Mesh> bikeBodyMesh(const BikeModelDef& d) {
  const std::string key =
      "bike" + std::to_string(static_cast<int>(d.kind)) + keyOf(d.paint) + keyOf(d.accent) + keyOf(d.frame);
  return cachedMesh(key, [&] {
    MeshBuilder b;
    const BikeLayout l = bikeLayout(d.kind);
    const Points p = pointsOf(d.kind, l);
    steering(b, p, l, d.kind == BikeKind::Dirt ? 0.05f : 0.075f, d);
    switch (d.kind) {
      case BikeKind::Sport: sport(b, p, d); break;
      case BikeKind::Cruiser: cruiser(b, p, d); break;
      case BikeKind::Dirt: dirt(b, p, d); break;
    }
    // Axle stubs, so each wheel visibly hangs on the fork and the swingarm.
    b.cylinder(p.front - Vector3{0.1f, 0, 0}, p.front + Vector3{0.1f, 0, 0}, 0.018f, kTube, kChrome);
    b.cylinder(p.rear - Vector3{0.13f, 0, 0}, p.rear + Vector3{0.13f, 0, 0}, 0.02f, kTube, kChrome);
    return b.build("Bike");
  });
}

sb::Object& createBike(sb::Engine& engine, sb::Object& bike, const BikeModelDef& d) {
  const BikeLayout l = bikeLayout(d.kind);
  sb::Object& body = meshObject(engine, &bike, "Body", bikeBodyMesh(d), vertexColourMaterial()).object();
  const Color rim = d.kind == BikeKind::Cruiser ? kChrome : Color{0.2f, 0.2f, 0.22f, 1};
  auto wheel = [&](const char* name, float z, float radius, float width) {
    auto w = sb::build::object(engine, name, &bike).at({0, radius, z});
    createWheel(engine, w, WheelModelDef{radius, width, rim, {0.07f, 0.07f, 0.08f, 1}});
  };
  wheel("WheelFront", l.wheelbase / 2, l.frontRadius, l.frontWidth);
  wheel("WheelRear", -l.wheelbase / 2, l.rearRadius, l.rearWidth);
  return body;
}

}  // namespace art
