// The bus's vehicle parts and the camera rig.
#include "scenes/driving_vehicle.h"

#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/builder.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/input_driver.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_operations.h"
#include "scenes/bus_catalog.h"

namespace game {

namespace {
/// Metres above the ground of the centre of mass: engine, chassis and seats sit low.
constexpr float kCentreOfMassHeight = 1.1f;
const char* const kWheelNames[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
}  // namespace

sb::BusDef vehicleDefOf(const BusDef& def) {
  sb::BusDef v;
  v.mass = def.mass;
  v.width = def.size.x;
  v.height = def.size.y;
  v.length = def.size.z;
  v.wheelbase = def.size.z - 2 * kAxleInset;
  v.track = def.size.x - 2 * kWheelInset;
  v.wheelRadius = kWheelRadius;
  return v;
}

void addVehicleController(sb::Object& bus, const BusDef& def) {
  auto* body = bus.getComponent<sb::Rigidbody>();
  if (!body) {
    bus.engine().log().error("addVehicleController: " + bus.name() + " has no rigid body; it gets no controller");
    return;
  }
  const sb::BusDef v = vehicleDefOf(def);
  body->setCenterOfMass({0, kCentreOfMassHeight, 0});
  auto& vehicle = bus.addComponent<sb::VehicleController>();
  vehicle.maxSpeed = def.maxSpeed;
  const float axleY = v.wheelRadius + vehicle.tuning.suspensionRestLength;
  const float x = v.track / 2, z = v.wheelbase / 2;
  const sb::Vector3 spots[4] = {{-x, axleY, z}, {x, axleY, z}, {-x, axleY, -z}, {x, axleY, -z}};
  for (int i = 0; i < 4; ++i) {
    sb::VehicleWheel w;
    w.position = spots[i];
    w.steered = i < 2;
    w.driven = i >= 2;
    w.visual = bus.findChild(kWheelNames[i]);
    w.setRadius(v.wheelRadius);
    vehicle.wheels.push_back(w);
  }
  // CreateVehicle makes the package's stock bus of the same size.
  vehicle.prefab = [v](sb::Engine& e) -> sb::Object& { return sb::buildBus(e, {}, {}, v).object(); };
  // Placed for a level, a bus is ready to drive: its engine runs until the level or the player stops it.
  sb::EngineStart(vehicle);
  bus.addComponent<sb::InputDriver>();
}

void addHeadlights(sb::Engine& engine, sb::Object& bus, const BusDef& def) {
  for (float side : {-1.f, 1.f}) {
    auto lamp = sb::build::object(engine, side < 0 ? "HeadlightL" : "HeadlightR", &bus)
                    .at({side * (def.size.x / 2 - 0.35f), 0.9f, def.size.z / 2 + 0.05f})
                    .rotated({8, 0, 0});
    auto& light = lamp.add<sb::Light>();
    light.type = sb::LightType::Spot;
    light.color = {1, 0.95f, 0.8f, 1};
    light.intensity = 8;  // linear light: the beam must outshine the night on dark asphalt
    light.range = 45;
    light.spotAngle = 55;
  }
}

sb::Object& buildCameraRig(sb::Engine& engine) {
  auto rig = sb::build::object(engine, "CameraRig");
  auto cam = sb::build::object(engine, "Main Camera", &rig.object()).tag("MainCamera").at({0, 5, -14});
  auto& camera = cam.add<sb::Camera>();
  camera.fieldOfView = 55;
  camera.farClipPlane = 600;
  cam.add<sb::AudioListener>();
  cam.add<sb::ChaseCamera>();
  rig.active(false);
  return rig;
}

}  // namespace game
