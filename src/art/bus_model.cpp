// Builds a bus body as a loft of cross-sections along its length, with parts hung on it.
#include "art/bus_model.h"

#include <algorithm>
#include <cmath>

#include "art/kit_cache.h"
#include "art/mesh_builder.h"
#include "platform/core/builder.h"
#include "platform/render/renderer.h"

namespace art {

namespace {

constexpr float kRoofBevel = 0.18f;       ///< m, the rounded corner between the sides and the roof
constexpr float kArchClearance = 0.1f;    ///< m between a tyre and its wheel arch
constexpr int kArchSteps = 7;             ///< facets of each wheel arch
constexpr float kPaneWidth = 0.8f;        ///< m, one side window
constexpr float kPillar = 0.14f;          ///< m between side windows
constexpr float kProud = 0.012f;          ///< m that glass and trim stand off the shell
constexpr float kWindscreenRake = 0.25f;  ///< m the windscreen of a bonnet bus leans back
constexpr float kSheen = 0.2f;            ///< share lighter (and darker) the glass is at its top (bottom)

const Color kBlack{0.08f, 0.08f, 0.09f, 1};
const Color kChrome{0.72f, 0.73f, 0.76f, 1};

struct Profile {
  float halfW, bottom, roof, front, rear;
  const BusModelDef& def;

  explicit Profile(const BusModelDef& d)
      : halfW(d.size.x / 2),
        bottom(-d.size.y / 2),
        roof(d.size.y / 2),
        front(d.size.z / 2),
        rear(-d.size.z / 2),
        def(d) {}
  float bandY(float share) const { return bottom + def.size.y * share; }
  float bonnetTop() const { return bandY(kWindowSill - 0.02f); }
  /// Where the windscreen's foot is, and its top (the two are one z for a flat front).
  float screenFoot() const { return front - def.bonnet; }
  float screenTop() const { return def.bonnet > 0 ? screenFoot() - kWindscreenRake : front; }
  float archRadius() const { return def.wheelRadius + kArchClearance; }

  float top(float z) const {
    // Key points of the roof line from the rear to the nose.
    std::vector<Vector2> keys{{rear, roof - 0.08f}, {rear + 0.2f, roof}};
    if (def.bonnet > 0) {
      keys.push_back({screenTop(), roof});
      keys.push_back({screenFoot(), bonnetTop()});
      keys.push_back({front - 0.25f, bonnetTop() - 0.05f});
      keys.push_back({front, bonnetTop() - 0.25f});
    } else {
      keys.push_back({front - 0.22f, roof});
      keys.push_back({front, roof - 0.12f});
    }
    if (z <= keys.front().x) return keys.front().y;
    for (std::size_t i = 0; i + 1 < keys.size(); ++i)
      if (z <= keys[i + 1].x) {
        float t = (z - keys[i].x) / std::max(keys[i + 1].x - keys[i].x, 1e-4f);
        return keys[i].y + (keys[i + 1].y - keys[i].y) * t;
      }
    return keys.back().y;
  }
  float under(float z) const {
    float y = bottom;
    for (Vector2 a : def.axles) {
      float dz = z - a.x, r = archRadius();
      if (std::fabs(dz) < r) y = std::max(y, a.y + std::sqrt(r * r - dz * dz));
    }
    return y;
  }
  std::vector<float> stations() const {
    std::vector<float> z{rear, rear + 0.2f, front - 0.25f, front - 0.22f, front};
    if (def.bonnet > 0) z.insert(z.end(), {screenTop(), screenFoot()});
    for (Vector2 a : def.axles)
      for (int i = 0; i <= kArchSteps; ++i)
        z.push_back(a.x + archRadius() * std::cos(sb::kPi * static_cast<float>(i) / kArchSteps));
    std::sort(z.begin(), z.end());
    std::vector<float> out;
    for (float v : z)
      if (v >= rear && v <= front && (out.empty() || v - out.back() > 1e-3f)) out.push_back(v);
    return out;
  }
  std::vector<Vector3> section(float z) const {
    float lo = under(z), hi = top(z), c = std::min(kRoofBevel, (hi - lo) * 0.3f);
    return {{-halfW, lo, z},    {halfW, lo, z},      {halfW, hi - c, z},
            {halfW - c, hi, z}, {-halfW + c, hi, z}, {-halfW, hi - c, z}};
  }
  /// Runs along z clear of the wheel arches between a and b.
  std::vector<Vector2> clearOfArches(float a, float b, float y) const {
    std::vector<Vector2> runs{{a, b}};
    for (Vector2 axle : def.axles) {
      float r = archRadius() + 0.05f;
      if (y > axle.y + r) continue;
      std::vector<Vector2> next;
      for (Vector2 run : runs) {
        if (run.y <= axle.x - r || run.x >= axle.x + r) {
          next.push_back(run);
          continue;
        }
        if (run.x < axle.x - r) next.push_back({run.x, axle.x - r});
        if (run.y > axle.x + r) next.push_back({axle.x + r, run.y});
      }
      runs = next;
    }
    return runs;
  }
};

std::string keyOf(const BusModelDef& d) {
  std::string k = d.name + art::keyOf(d.size.x) + art::keyOf(d.size.y) + art::keyOf(d.size.z) +
                  art::keyOf(d.bonnet) + art::keyOf(d.body) + art::keyOf(d.trim) + art::keyOf(d.glass) +
                  art::keyOf(d.wheelRadius) + art::keyOf(d.door.z) + art::keyOf(d.doorWidth);
  for (Vector2 a : d.axles) k += art::keyOf(a.x) + art::keyOf(a.y);
  return k;
}

/// A pane on the side x = side * (halfW + proud), from z0 to z1 and y0 to y1.
void sidePane(MeshBuilder& b, const Profile& p, float side, float z0, float z1, float y0, float y1, Color c) {
  b.box({side * (p.halfW + kProud / 2), (y0 + y1) / 2, (z0 + z1) / 2}, {kProud * 2, y1 - y0, z1 - z0}, c);
}

}  // namespace

std::shared_ptr<sb::Mesh> busShellMesh(const BusModelDef& def) {
  return cachedMesh("busShell" + keyOf(def), [&] {
    const Profile p(def);
    MeshBuilder b;
    const Vector3 s = def.size;
    b.setUvMapper([s](Vector3 at, Vector3 n) {
      const float along = (at.z + s.z / 2) / s.z, up = (at.y + s.y / 2) / s.y;
      if (std::fabs(n.x) >= std::max(std::fabs(n.y), std::fabs(n.z)))
        return n.x > 0 ? Vector2{along, up} : Vector2{1 - along, up};
      if (n.y > std::fabs(n.z)) return Vector2{along, (s.x / 2 - at.x) / s.x};
      // Nose, tail and underside take plain paint from below the lettering, beside the stripe.
      return Vector2{0.04f, 0.05f};
    });
    std::vector<std::vector<Vector3>> rings;
    for (float z : p.stations()) rings.push_back(p.section(z));
    b.loft(rings, Color::white());
    return b.build("Shell");
  });
}

std::shared_ptr<sb::Mesh> busGlassMesh(const BusModelDef& def) {
  return cachedMesh("busGlass" + keyOf(def), [&] {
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
    } else {
      const float z = p.front + kProud / 2, y0 = p.bandY(kWindowSill - 0.1f), y1 = p.roof - 0.3f;
      for (float side : {-1.f, 1.f})
        b.box({side * p.halfW / 2, (y0 + y1) / 2, z}, {p.halfW - inset - 0.05f, y1 - y0, kProud * 2}, pane);
    }
    // The rear window sits high: the middle of the tail stays painted.
    const float r0 = p.bandY(0.62f), r1 = p.bandY(kWindowTop);
    b.box({0, (r0 + r1) / 2, p.rear - kProud / 2}, {def.size.x - 0.6f, r1 - r0, kProud * 2}, pane);
    return b.build("Windows");
  });
}

std::shared_ptr<sb::Mesh> busTrimMesh(const BusModelDef& def) {
  return cachedMesh("busTrim" + keyOf(def), [&] {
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
    // Grille on the nose.
    // A bonnet's nose is all grille; a flat front's sits below the windscreen.
    const float noseTop = std::min(p.top(p.front) - 0.08f, p.bandY(kWindowSill - 0.16f));
    b.box({0, (bumperY + 0.2f + noseTop) / 2, p.front + 0.01f},
          {def.size.x * 0.45f, noseTop - bumperY - 0.25f, 0.04f}, def.bonnet > 0 ? kChrome : kBlack);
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
  return cachedMesh("busLamps" + keyOf(def), [&] {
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

BusModel createBusModel(sb::Engine& engine, sb::Object& holder, const BusModelDef& def,
                        std::shared_ptr<sb::Material> paint) {
  BusModel m;
  m.shell = &meshObject(engine, &holder, "Shell", busShellMesh(def), std::move(paint)).object();
  auto glass = colourMaterial(def.glass);
  m.windows = &meshObject(engine, &holder, "Windows", busGlassMesh(def), glass).object();
  m.trim = &meshObject(engine, &holder, "Trim", busTrimMesh(def), vertexColourMaterial()).object();
  auto& lamps = meshObject(engine, &holder, "Lamps", busLampMesh(def), glowMaterial());
  lamps.castShadows = false;
  m.lamps = &lamps.object();
  const Profile p(def);
  const float armZ = (def.bonnet > 0 ? p.screenTop() : p.front) - 1.5f;
  m.stopArm = &meshObject(engine, &holder, "StopArm", stopArmMesh(), vertexColourMaterial(),
                          {-p.halfW - kProud, p.bandY(0.58f), armZ})
                   .object();
  return m;
}

sb::Object& addDoorLeaf(sb::Engine& engine, sb::Object& holder, const BusModelDef& def, float centreY) {
  const Profile p(def);
  const float bottom = std::max(centreY - 1, p.bottom + 0.05f), top = std::min(centreY + 1, p.roof - 0.25f);
  auto& leaf = meshObject(engine, &holder, "DoorLeaf", doorMesh(def.trim, def.glass), vertexColourMaterial(),
                          {p.halfW + 0.03f, (bottom + top) / 2, def.door.z});
  leaf.object().transform().setLocalScale({def.doorWidth, top - bottom, 0.06f});
  leaf.object().transform().setLocalEulerAngles({0, 90, 0});
  return leaf.object();
}

void dressDoor(sb::Object& door, Color frame, Color glass) {
  auto* r = door.getComponent<sb::MeshRenderer>();
  if (!r) r = &door.addComponent<sb::MeshRenderer>();
  r->mesh = doorMesh(frame, glass);
  r->setSharedMaterial(vertexColourMaterial());
}

}  // namespace art
