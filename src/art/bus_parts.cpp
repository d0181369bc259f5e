// A bus's parts: glass, rub rails, bumpers, grille, mirrors, lamps, the stop arm and the door leaf.
#include "art/bus_profile.h"

#include <algorithm>
#include <array>
#include <string>

namespace art {

using namespace bus_detail;

namespace {

/// A pane on the side x = side * (halfW + proud), from z0 to z1 and y0 to y1.
void sidePane(MeshBuilder& b, const Profile& p, float side, float z0, float z1, float y0, float y1, Color c) {
  b.box({side * (p.halfW + kProud / 2), (y0 + y1) / 2, (z0 + z1) / 2}, {kProud * 2, y1 - y0, z1 - z0}, c);
}

}  // namespace

std::shared_ptr<sb::Mesh> busGlassMesh(const BusModelDef& def) {
  return cachedMesh("busGlass" + busKeyOf(def), [&] {
    const Profile p(def);
    MeshBuilder b;
    const Color pane = Color::white();
    const float sill = p.bandY(kWindowSill), head = p.bandY(kWindowTop);
    // The sky's sheen: panes lighter towards their tops.
    b.setTint([lo = p.bandY(kWindowSill - 0.1f), hi = p.roof](Color c, Vector3 at) {
      const float t = std::clamp((at.y - lo) / (hi - lo), 0.f, 1.f);
      const float f = 1 - kSheen + 2 * kSheen * t;
      return Color{c.r * f, c.g * f, c.b * f, c.a};
    });
    const float rowFront = (def.bonnet > 0 ? p.screenTop() : p.front) - 0.35f;
    const float rowRear = p.rear + 0.6f;
    // The driver's window on the left and the door's glass on the right come first, then a row behind.
    const float doorRear = def.door.z - def.doorWidth / 2 - 0.1f;
    sidePane(b, p, -1, rowFront - 1.1f, rowFront, sill, head, pane);
    const int count = std::max(1, static_cast<int>((doorRear - rowRear) / (kPaneWidth + kPillar)));
    const float pitch = (doorRear - rowRear) / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
      float z1 = doorRear - pitch * static_cast<float>(i), z0 = z1 - pitch + kPillar;
      sidePane(b, p, 1, z0, z1, sill, head, pane);
      sidePane(b, p, -1, z0, z1, sill, head, pane);
    }
    // Windscreen: two panes either side of a centre post, on the front face or on the rake.
    const float inset = 0.12f;
    if (def.bonnet > 0) {
      const float zf = p.screenFoot(), zt = p.screenTop(), yf = p.bonnetTop() + 0.08f, yt = p.roof - 0.12f;
      const Vector3 n = Vector3{0, zf - zt, p.roof - p.bonnetTop()}.normalized();
      auto onRake = [&](float x, float y) {
        float t = (y - p.bonnetTop()) / (p.roof - p.bonnetTop());
        return Vector3{x, y, zf + (zt - zf) * t} + n * kProud;
      };
      for (float side : {-1.f, 1.f}) {
        float x0 = side * 0.05f, x1 = side * (p.halfW - inset);
        b.slab({onRake(x0, yf), onRake(x1, yf), onRake(x1, yt), onRake(x0, yt)}, n, kProud, pane);
      }
    }
    return b.build("Windows");
  });
}

std::shared_ptr<sb::Mesh> busClearGlassMesh(const BusModelDef& def) {
  return cachedMesh("busClearGlass" + busKeyOf(def), [&] {
    const Profile p(def);
    MeshBuilder b;
    // Over the openings in the body's ends: the rear window, and a flat front's windscreen in two panes.
    const Opening r = p.rearWindow();
    b.box({0, (r.y0 + r.y1) / 2, p.rear - kProud / 2}, {r.x1 - r.x0, r.y1 - r.y0, kProud * 2},
          Color::white());
    if (auto w = p.windscreen()) {
      const float half = (w->x1 - w->x0) / 2, post = 0.05f;
      for (float side : {-1.f, 1.f})
        b.box({side * (post + half) / 2, (w->y0 + w->y1) / 2, p.front + kProud / 2},
              {half - post, w->y1 - w->y0, kProud * 2}, Color::white());
    }
    return b.build("Windscreen");
  });
}

namespace {

const Color kUnlitAmber{0.5f, 0.3f, 0.07f, 1};

struct IndicatorLamp {
  Vector3 centre, size;
};

/// One side's indicator lenses (`side` -1 left, 1 right): a corner of the nose above the headlight and one
/// of the tail, outboard of the emergency door's seam.
std::array<IndicatorLamp, 2> indicatorLamps(const Profile& p, float side) {
  const float x = side * (p.halfW - 0.32f);
  const float frontY = std::min(p.bottom + 0.78f, p.top(p.front) - 0.12f);
  return {{{{x, frontY, p.front + 0.005f}, {0.2f, 0.13f, 0.05f}},
           {{side * (p.halfW - 0.15f), p.bottom + 0.88f, p.rear - 0.005f}, {0.17f, 0.16f, 0.05f}}}};
}

}  // namespace

std::shared_ptr<sb::Mesh> busTrimMesh(const BusModelDef& def) {
  return cachedMesh("busTrim" + busKeyOf(def), [&] {
    const Profile p(def);
    MeshBuilder b;
    const float railEnd = def.bonnet > 0 ? p.screenFoot() : p.front - 0.1f;
    // Rub rails: black bands along both sides, broken at the arches and the door.
    for (float share : {0.07f, 0.19f, kWindowSill - 0.03f}) {
      const float y = p.bandY(share);
      for (float side : {-1.f, 1.f})
        for (Vector2 run : p.clearOfArches(p.rear + 0.05f, share < 0.4f ? p.front - 0.05f : railEnd, y)) {
          std::vector<Vector2> pieces{run};
          if (side > 0) {
            pieces.clear();
            const float d0 = def.door.z - def.doorWidth / 2, d1 = def.door.z + def.doorWidth / 2;
            if (run.x < d0) pieces.push_back({run.x, std::min(run.y, d0)});
            if (run.y > d1) pieces.push_back({std::max(run.x, d1), run.y});
          }
          for (Vector2 piece : pieces)
            if (piece.y - piece.x > 0.05f)
              b.box({side * (p.halfW + kProud), y, (piece.x + piece.y) / 2},
                    {kProud * 3, 0.07f, piece.y - piece.x}, kBlack);
        }
    }
    // Bumpers, front and rear.
    const float bumperY = p.bottom + 0.18f;
    b.box({0, bumperY, p.front + 0.1f}, {def.size.x + 0.06f, 0.28f, 0.22f}, kBlack);
    b.box({0, bumperY, p.rear - 0.1f}, {def.size.x + 0.06f, 0.28f, 0.22f}, kBlack);
    // The emergency door's seams in the tail, round the rear window and down to the bumper, and its handle.
    const Opening r = p.rearWindow();
    const float seamZ = p.rear - kProud, seamTop = r.y1 + 0.06f, seamBottom = bumperY + 0.14f;
    for (float x : {r.x0 - 0.05f, r.x1 + 0.05f})
      b.box({x, (seamTop + seamBottom) / 2, seamZ}, {0.04f, seamTop - seamBottom, kProud * 2}, kBlack);
    b.box({0, seamTop, seamZ}, {r.x1 - r.x0 + 0.14f, 0.04f, kProud * 2}, kBlack);
    b.box({r.x1 - 0.25f, r.y0 - 0.25f, seamZ - 0.02f}, {0.3f, 0.05f, 0.05f}, kChrome);
    // Grille on the nose.
    // A bonnet's nose is all grille; a flat front's sits below the windscreen.
    const float noseTop = std::min(p.top(p.front) - 0.08f, p.bandY(kWindowSill - 0.16f));
    b.box({0, (bumperY + 0.2f + noseTop) / 2, p.front + 0.01f},
          {def.size.x * 0.45f, noseTop - bumperY - 0.25f, 0.04f}, def.bonnet > 0 ? kChrome : kBlack);
    // The indicators' lenses, unlit; the glowing lamps of busIndicatorMesh sit just proud of them.
    for (float side : {-1.f, 1.f})
      for (const IndicatorLamp& l : indicatorLamps(p, side)) b.box(l.centre, l.size, kUnlitAmber);
    // Mirrors on arms ahead of the windscreen's corners.
    const float mirrorZ = (def.bonnet > 0 ? p.screenFoot() : p.front) + 0.05f, mirrorY = p.bandY(0.62f);
    for (float side : {-1.f, 1.f}) {
      b.box({side * (p.halfW + 0.12f), mirrorY + 0.3f, mirrorZ - 0.05f}, {0.26f, 0.04f, 0.04f}, kBlack);
      b.box({side * (p.halfW + 0.25f), mirrorY, mirrorZ}, {0.06f, 0.6f, 0.04f}, kBlack);
      b.box({side * (p.halfW + 0.25f), mirrorY, mirrorZ + 0.05f}, {0.2f, 0.42f, 0.07f}, kBlack);
    }
    // A dark skirt along the bottom hides the chassis.
    for (float side : {-1.f, 1.f})
      for (Vector2 run : p.clearOfArches(p.rear + 0.3f, p.front - 0.3f, p.bottom))
        if (run.y - run.x > 0.05f)
          b.box({side * (p.halfW - 0.1f), p.bottom - 0.06f, (run.x + run.y) / 2},
                {0.1f, 0.12f, run.y - run.x}, kBlack);
    return b.build("Trim");
  });
}

std::shared_ptr<sb::Mesh> busLampMesh(const BusModelDef& def) {
  return cachedMesh("busLamps" + busKeyOf(def), [&] {
    const Profile p(def);
    MeshBuilder b;
    const Color head{1, 0.97f, 0.86f, 1}, tail{0.9f, 0.08f, 0.06f, 1}, amber{1, 0.6f, 0.05f, 1};
    const float headY = p.bottom + 0.5f;
    for (float side : {-1.f, 1.f}) {
      const float x = side * (p.halfW - 0.32f);
      b.cylinder({x, headY, p.front - 0.02f}, {x, headY, p.front + 0.04f}, 0.13f, 10, head);
      b.box({side * (p.halfW - 0.25f), p.bottom + 0.55f, p.rear - 0.03f}, {0.22f, 0.3f, 0.06f}, tail);
      // Warning lamps high on the nose and the tail: amber outside, red inside.
      for (float end : {1.f, -1.f}) {
        const float z = end > 0 ? (def.bonnet > 0 ? p.screenTop() + 0.02f : p.front + 0.01f) : p.rear - 0.01f;
        const float y = p.roof - 0.2f;
        b.box({side * (p.halfW - 0.25f), y, z}, {0.16f, 0.16f, 0.06f}, amber);
        b.box({side * (p.halfW - 0.5f), y, z}, {0.16f, 0.16f, 0.06f}, tail);
      }
    }
    return b.build("Lamps");
  });
}

std::shared_ptr<sb::Mesh> busIndicatorMesh(const BusModelDef& def, float side) {
  const float s = side < 0 ? -1.f : 1.f;
  return cachedMesh("busIndicator" + std::string(s < 0 ? "L" : "R") + busKeyOf(def), [&] {
    const Profile p(def);
    MeshBuilder b;
    const Color lit{1, 0.62f, 0.08f, 1};
    for (const IndicatorLamp& l : indicatorLamps(p, s)) {
      // A little larger and further out than the lens, so that it covers it wholly.
      const float out = l.centre.z > 0 ? 0.01f : -0.01f;
      b.box({l.centre.x, l.centre.y, l.centre.z + out}, {l.size.x + 0.01f, l.size.y + 0.01f, l.size.z}, lit);
    }
    return b.build(s < 0 ? "IndicatorLeft" : "IndicatorRight");
  });
}

std::shared_ptr<sb::Mesh> stopArmMesh() {
  return cachedMesh("stopArm", [] {
    MeshBuilder b;
    const Color red{0.82f, 0.06f, 0.05f, 1};
    // An octagon 0.45 m across, in the y-z plane, standing out on a short bracket from the hinge.
    auto octagon = [](float radius, float x) {
      std::vector<Vector3> pts;
      for (int i = 0; i < 8; ++i) {
        float a = sb::kPi / 8 + sb::kPi / 4 * static_cast<float>(i);
        pts.push_back({x, radius * std::sin(a), -0.32f + radius * std::cos(a)});
      }
      return pts;
    };
    b.slab(octagon(0.23f, -0.02f), Vector3::right(), 0.02f, Color::white());
    b.slab(octagon(0.2f, -0.035f), Vector3::right(), 0.02f, red);
    b.box({-0.01f, 0, -0.05f}, {0.03f, 0.06f, 0.1f}, kBlack);
    return b.build("StopArm");
  });
}

std::shared_ptr<sb::Mesh> doorMesh(Color frame, Color glass) {
  return cachedMesh("door" + keyOf(frame) + keyOf(glass), [&] {
    MeshBuilder b;
    b.box({0, 0, 0}, {1, 1, 1}, frame);
    // Two tall panes on each face of the leaf, proud of it as real glazing gaskets are.
    for (float x : {-0.24f, 0.24f}) {
      b.box({x, 0.2f, 0}, {0.4f, 0.5f, 1.3f}, glass);
      b.box({x, -0.3f, 0}, {0.4f, 0.28f, 1.3f}, glass);
    }
    return b.build("Door");
  });
}

}  // namespace art
