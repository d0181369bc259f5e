// Builds a bus body as a loft of cross-sections along its length, and hangs its parts on it.
#include "art/bus_model.h"

#include "art/bus_profile.h"
#include "platform/core/builder.h"
#include "platform/render/renderer.h"

namespace art {

using namespace bus_detail;

std::shared_ptr<sb::Mesh> busShellMesh(const BusModelDef& def) {
  return cachedMesh("busShell" + busKeyOf(def), [&] {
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
