// The stock school bus: a box body on four wheels, front ones steered, rear ones driven.
#include "platform/vehicle/bus_prefab.h"

#include "platform/core/object.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shape_colliders.h"

namespace sb {

namespace {

Object& makeBus(Engine& engine, const BusDef& def) {
  Object& bus = engine.createObject("Bus");
  bus.setTag("Player");
  // The body starts a little above the axles, so the suspension has room to work.
  const float floor = def.wheelRadius + 0.25f;
  Object& body = engine.createObject("Body", &bus);
  body.transform().setLocalPosition({0, floor + def.height * 0.5f, 0});
  body.addComponent<BoxCollider>(Vector3{def.width, def.height, def.length});
  auto& rb = bus.addComponent<Rigidbody>(RigidbodyDef{.mass = def.mass, .angularDrag = 0.1f});
  // Engine, chassis and passengers sit low: a centre of mass about 1.1 m up keeps it on its wheels.
  rb.setCenterOfMass({0, 1.1f, -0.3f});
  auto& v = bus.addComponent<VehicleController>();
  const float axleY = def.wheelRadius + v.tuning.suspensionRestLength;
  const float fz = def.wheelbase * 0.5f, rz = -def.wheelbase * 0.5f, x = def.track * 0.5f;
  const Vector3 spots[4] = {{-x, axleY, fz}, {x, axleY, fz}, {-x, axleY, rz}, {x, axleY, rz}};
  const char* names[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
  for (int i = 0; i < 4; ++i) {
    Object& visual = engine.createObject(names[i], &bus);
    visual.transform().setLocalPosition(spots[i] - Vector3{0, v.tuning.suspensionRestLength, 0});
    VehicleWheel w;
    w.position = spots[i];
    w.steered = i < 2;
    w.driven = i >= 2;
    w.visual = &visual;
    w.setRadius(def.wheelRadius);
    v.wheels.push_back(w);
  }
  return bus;
}

}  // namespace

VehicleController& buildBus(Engine& engine, Vector3 position, Quaternion rotation, BusDef def) {
  Prefab prefab = [def](Engine& e) -> Object& { return makeBus(e, def); };
  Object& bus = engine.instantiate(prefab, position, rotation);
  auto& v = *bus.getComponent<VehicleController>();
  v.prefab = prefab;
  return v;
}

}  // namespace sb
