// Builds a bus body as a loft of cross-sections along its length, and hangs its parts on it.
#include "art/bus_model.h"

#include "art/bus_profile.h"
#include "platform/core/builder.h"
#include "platform/render/renderer.h"

namespace art {

using namespace bus_detail;

namespace {

/// An end of the body cut round `hole`, with the opening's reveal running in to the cabin's end wall.
/// `end` is -1 at the tail, +1 at the nose. The ring is laid out as Profile::section lays it.
void endCap(MeshBuilder& b, const Profile& p, const std::vector<Vector3>& ring, const Opening& hole,
            float end) {
  // busInteriorMesh snaps the same opening, so the reveal ends on the very rim that the cabin's
  // end wall leaves open.
  const Opening o = p.snapped(hole);
  const std::vector<float> side = p.sidePoints();
  const int m = static_cast<int>(side.size()), n = static_cast<int>(ring.size());
  auto nearest = [&](float y) {
    int best = 0;
    for (int k = 1; k < m; ++k)
      if (std::fabs(side[static_cast<std::size_t>(k)] - y) <
          std::fabs(side[static_cast<std::size_t>(best)] - y))
        best = k;
    return best;
  };
  const int k0 = nearest(o.y0), k1 = nearest(o.y1);
  // Indices climb one side from 2 and come down the other to 5 + 2m, so r grows with height while
  // l shrinks. With m = 4, k0 = 1 and k1 = 3 this gives r0 = 3, r1 = 5, l0 = 12 and l1 = 10.
  const int r0 = 2 + k0, r1 = 2 + k1, l0 = 5 + 2 * m - k0, l1 = 5 + 2 * m - k1;
  const float z = ring.front().z;
  // Collects ring points with both ends included, wrapping from the last index to 0. `to` must be
  // a valid ring index, as nothing else stops the loop.
  auto run = [&](int from, int to) {
    std::vector<Vector3> pts;
    for (int i = from;; i = (i + 1) % n) {
      pts.push_back(ring[static_cast<std::size_t>(i)]);
      if (i == to) break;
    }
    return pts;
  };
  const Vector3 a{o.x0, o.y0, z}, bb{o.x1, o.y0, z}, c{o.x1, o.y1, z}, d{o.x0, o.y1, z};
  const Vector3 out{0, 0, end};
  auto piece = [&](std::vector<Vector3> pts, std::initializer_list<Vector3> rim) {
    pts.insert(pts.end(), rim);
    b.face(pts, out, Color::white());
  };
  // The pieces go below the hole, up its x1 side, above it and down its x0 side. Each follows the
  // ring forwards and returns along the rim; neighbours share a ring point and a rim corner, so no
  // gap opens between them.
  piece(run(l0, r0), {bb, a});
  piece(run(r0, r1), {c, bb});
  piece(run(r1, l1), {d, c});
  piece(run(l1, l0), {a, d});
  // The reveal: four faces from the opening's rim in to the cabin's end wall, each facing the opening.
  const Cabin cabin = cabinOf(p);
  const float inner = end < 0 ? cabin.rear : cabin.front;
  auto in = [&](Vector3 v) { return Vector3{v.x, v.y, inner}; };
  b.face({a, bb, in(bb), in(a)}, Vector3::up(), Color::white());
  b.face({d, c, in(c), in(d)}, Vector3::down(), Color::white());
  b.face({a, d, in(d), in(a)}, Vector3::right(), Color::white());
  b.face({bb, c, in(c), in(bb)}, Vector3::left(), Color::white());
}

}  // namespace

std::shared_ptr<sb::Mesh> busShellMesh(const BusModelDef& def) {
  return cachedMesh("busShell" + busKeyOf(def), [&] {
    const Profile p(def);
    MeshBuilder b;
    const Vector3 s = def.size;
    b.setUvMapper([s](Vector3 at, Vector3 n) {
      // Both run from 0 to 1 over a body centred on the origin: at length 10, z = 3 gives along =
      // 0.8. The -x side takes 1 - along, here 0.2, so its picture is not mirrored relative to the
      // +x side.
      const float along = (at.z + s.z / 2) / s.z, up = (at.y + s.y / 2) / s.y;
      if (std::fabs(n.x) >= std::max(std::fabs(n.y), std::fabs(n.z)))
        return n.x > 0 ? Vector2{along, up} : Vector2{1 - along, up};
      // n.y keeps its sign here, so upward faces get the roof mapping and the underside falls
      // through.
      if (n.y > std::fabs(n.z)) return Vector2{along, (s.x / 2 - at.x) / s.x};
      // Nose, tail and underside take plain paint from below the lettering, beside the stripe.
      return Vector2{0.04f, 0.05f};
    });
    std::vector<std::vector<Vector3>> rings;
    // Stations must run from tail to nose, since the first ring is cut for the rear window and the
    // last for the windscreen.
    for (float z : p.stations()) rings.push_back(p.section(z));
    b.loft(rings, Color::white(), false, false);
    endCap(b, p, rings.front(), p.rearWindow(), -1);
    if (auto w = p.windscreen())
      endCap(b, p, rings.back(), *w, 1);
    else
      b.face(rings.back(), Vector3::forward(), Color::white());
    return b.build("Shell");
  });
}

std::shared_ptr<sb::Mesh> busInteriorMesh(const BusModelDef& def) {
  return cachedMesh("busInterior" + busKeyOf(def), [&] {
    const Profile p(def);
    const Cabin c = cabinOf(p);
    MeshBuilder b;
    const Vector3 mid{0, (c.floor + c.ceiling) / 2, (c.rear + c.front) / 2};
    // Aims a face from the average of its points to the cabin's middle: with the floor at 0 and
    // the ceiling at 2, the floor gets (0, 1, 0). The vector is not normalised, and it leans for
    // pieces off centre.
    auto inward = [&](const std::vector<Vector3>& pts, Color col) {
      Vector3 m;
      for (const Vector3& q : pts) m += q;
      b.face(pts, mid - m / static_cast<float>(pts.size()), col);
    };
    const Color floor{0.28f, 0.28f, 0.3f, 1}, wall{0.8f, 0.8f, 0.76f, 1}, ceiling{0.92f, 0.92f, 0.9f, 1};
    const float x = c.halfW;
    inward({{-x, c.floor, c.rear}, {x, c.floor, c.rear}, {x, c.floor, c.front}, {-x, c.floor, c.front}},
           floor);
    inward(
        {{-x, c.ceiling, c.rear}, {x, c.ceiling, c.rear}, {x, c.ceiling, c.front}, {-x, c.ceiling, c.front}},
        ceiling);
    const Opening rear = p.snapped(p.rearWindow());
    std::optional<Opening> front = p.windscreen();
    if (front) front = p.snapped(*front);
    for (float side : {-1.f, 1.f}) {
      // Each side wall carries the corners of the end walls' openings, so the walls meet edge to edge.
      std::vector<Vector3> w{{side * x, c.floor, c.rear}, {side * x, c.floor, c.front}};
      // The points make one loop: along the floor, up the front, back under the ceiling and down
      // the rear.
      if (front) w.insert(w.end(), {{side * x, front->y0, c.front}, {side * x, front->y1, c.front}});
      w.insert(w.end(), {{side * x, c.ceiling, c.front},
                         {side * x, c.ceiling, c.rear},
                         {side * x, rear.y1, c.rear},
                         {side * x, rear.y0, c.rear}});
      inward(w, wall);
    }
    auto endWall = [&](float z, const std::optional<Opening>& hole, Color col) {
      if (!hole) {
        inward({{-x, c.floor, z}, {x, c.floor, z}, {x, c.ceiling, z}, {-x, c.ceiling, z}}, col);
        return;
      }
      const Opening& o = *hole;
      // This strip lists the hole's lower corners along its straight top edge, so the pieces
      // beside the hole meet it at shared points.
      inward(
          {{-x, c.floor, z}, {x, c.floor, z}, {x, o.y0, z}, {o.x1, o.y0, z}, {o.x0, o.y0, z}, {-x, o.y0, z}},
          col);
      inward({{o.x1, o.y0, z}, {x, o.y0, z}, {x, o.y1, z}, {o.x1, o.y1, z}}, col);
      inward({{-x, o.y1, z},
              {o.x0, o.y1, z},
              {o.x1, o.y1, z},
              {x, o.y1, z},
              {x, c.ceiling, z},
              {-x, c.ceiling, z}},
             col);
      inward({{-x, o.y0, z}, {o.x0, o.y0, z}, {o.x0, o.y1, z}, {-x, o.y1, z}}, col);
    };
    endWall(c.rear, rear, wall);
    endWall(c.front, front, {0.25f, 0.25f, 0.27f, 1});
    // Rows of seats either side of the aisle behind the door, the driver's seat and the dashboard.
    const Color vinyl{0.16f, 0.3f, 0.5f, 1}, frame{0.5f, 0.5f, 0.52f, 1};
    // Benches reach from the wall to 0.3 from the middle, leaving an aisle of 0.6. With x = 1.2
    // the width is 0.9 and the centre 0.75.
    const float width = x - 0.3f;
    // The backrest reaches 0.3 behind z, so this limit keeps the last one over 0.2 clear of the
    // rear wall. A door too near the tail gives no rows.
    for (float z = def.door.z - def.doorWidth / 2 - 0.5f; z > c.rear + 0.5f; z -= kSeatPitch)
      for (float side : {-1.f, 1.f}) {
        const float sx = side * (x - width / 2);
        b.box({sx, c.floor + 0.39f, z}, {width, 0.12f, 0.45f}, vinyl);
        b.box({sx, c.floor + 0.75f, z - 0.25f}, {width, 0.75f, 0.1f}, vinyl);
        b.box({sx, c.floor + 0.17f, z}, {0.06f, 0.34f, 0.06f}, frame);
      }
    b.box({-x / 2, c.floor + 0.39f, c.front - 1.1f}, {0.5f, 0.12f, 0.5f}, vinyl);
    b.box({-x / 2, c.floor + 0.8f, c.front - 1.4f}, {0.5f, 0.8f, 0.1f}, vinyl);
    b.box({0, c.floor + 0.65f, c.front - 0.3f}, {2 * x - 0.1f, 0.2f, 0.45f}, {0.15f, 0.15f, 0.16f, 1});
    return b.build("Interior");
  });
}

BusModel createBusModel(sb::Engine& engine, sb::Object& holder, const BusModelDef& def,
                        std::shared_ptr<sb::Material> paint) {
  BusModel m;
  m.shell = &meshObject(engine, &holder, "Shell", busShellMesh(def), std::move(paint)).object();
  auto glass = colourMaterial(def.glass);
  m.windows = &meshObject(engine, &holder, "Windows", busGlassMesh(def), glass).object();
  // The windscreen has its own object because its colour swaps the glass's alpha for
  // kClearGlassAlpha; the returned model keeps no pointer to it.
  meshObject(engine, &holder, "Windscreen", busClearGlassMesh(def),
             colourMaterial({def.glass.r, def.glass.g, def.glass.b, kClearGlassAlpha}))
      .castShadows = false;
  m.interior =
      &meshObject(engine, &holder, "Interior", busInteriorMesh(def), vertexColourMaterial()).object();
  m.trim = &meshObject(engine, &holder, "Trim", busTrimMesh(def), vertexColourMaterial()).object();
  auto& lamps = meshObject(engine, &holder, "Lamps", busLampMesh(def), glowMaterial());
  lamps.castShadows = false;
  m.lamps = &lamps.object();
  // Both indicators sit on the lamps' object and start disabled, so they stay dark until a caller
  // enables them. Index 0 is built with -1, index 1 with +1.
  for (int i = 0; i < 2; ++i) {
    auto& lit = m.lamps->addComponent<sb::MeshRenderer>();
    lit.mesh = busIndicatorMesh(def, i == 0 ? -1.f : 1.f);
    lit.setSharedMaterial(glowMaterial());
    lit.castShadows = false;
    lit.setEnabled(false);
    m.indicators[static_cast<std::size_t>(i)] = &lit;
  }
  const Profile p(def);
  // With a bonnet the arm is placed from the screen instead of the nose, 1.5 back in either case.
  const float armZ = (def.bonnet > 0 ? p.screenTop() : p.front) - 1.5f;
  m.stopArm = &meshObject(engine, &holder, "StopArm", stopArmMesh(), vertexColourMaterial(),
                          {-p.halfW - kProud, p.bandY(0.58f), armZ})
                   .object();
  return m;
}

sb::Object& addDoorLeaf(sb::Engine& engine, sb::Object& holder, const BusModelDef& def, float centreY) {
  const Profile p(def);
  // The leaf is 2 high unless the body cuts it short: centreY = 0, p.bottom = -1.2 and p.roof =
  // 1.1 give -1 to 0.85, a height of 1.85.
  const float bottom = std::max(centreY - 1, p.bottom + 0.05f), top = std::min(centreY + 1, p.roof - 0.25f);
  auto& leaf = meshObject(engine, &holder, "DoorLeaf", doorMesh(def.trim, def.glass), vertexColourMaterial(),
                          {p.halfW + 0.03f, (bottom + top) / 2, def.door.z});
  // doorMesh takes only colours, so the size comes from this scale. The quarter turn below lays
  // the width along the bus and the 0.06 thickness across it.
  leaf.object().transform().setLocalScale({def.doorWidth, top - bottom, 0.06f});
  leaf.object().transform().setLocalEulerAngles({0, 90, 0});
  return leaf.object();
}

void dressDoor(sb::Object& door, Color frame, Color glass) {
  // Reusing a renderer that is already there lets a door be dressed again without stacking a
  // second one; its transform is left alone.
  auto* r = door.getComponent<sb::MeshRenderer>();
  if (!r) r = &door.addComponent<sb::MeshRenderer>();
  r->mesh = doorMesh(frame, glass);
  r->setSharedMaterial(vertexColourMaterial());
}

}  // namespace art
