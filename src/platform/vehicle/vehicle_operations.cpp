// The game's vehicle and camera operations, the controls layout, vehicle creation and render extents.
#include "platform/vehicle/vehicle_operations.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/core/object.h"
#include "platform/render/renderer.h"
#include "platform/vehicle/input_driver.h"

namespace sb {

// Thin free functions that forward to a VehicleController, a ChaseCamera or the VehicleSystem
// service, which holds the controls layout and the player's vehicle for the whole engine.
// CreateVehicle is the one with a real sequence: it instantiates the template's prefab, sets
// driver input and engine state on the copy, and registers it when it is the player's.
// LargestHalfExtent stands apart and only reads renderer bounds. A bad layout or a failed creation
// is logged and reported by a kept value or a null, not by an exception.
void SetControlsLayout(Engine& engine, int layout) {
  if (layout < 0 || layout > 3) {
    engine.log().warning(fmt::format("SetControlsLayout({}): layouts are 0 to 3; the layout stays", layout));
    return;
  }
  // The range check above makes this cast valid, as the enum has exactly the values 0 to 3; 2
  // becomes SteeringWheel.
  engine.service<VehicleSystem>().layout = static_cast<ControlsLayout>(layout);
}

ControlsLayout controlsLayout(Engine& engine) { return engine.service<VehicleSystem>().layout; }

void SetDriverInput(VehicleController& vehicle, bool on) { vehicle.setDriverInput(on); }
void EngineStop(VehicleController& vehicle) { vehicle.stopEngine(); }
void EngineStart(VehicleController& vehicle) { vehicle.startEngine(); }
void EngineToggle(VehicleController& vehicle) {
  if (vehicle.engineRunning())
    vehicle.stopEngine();
  else
    vehicle.startEngine();
}
float VehicleSpeed(const VehicleController& vehicle) { return vehicle.speed(); }
int CurrentGear(const VehicleController& vehicle) { return vehicle.gear(); }

void SetCameraTarget(ChaseCamera& rig, VehicleController& vehicle) {
  rig.target = &vehicle.object();
  // The target is set first, so the snap already works with the new vehicle.
  rig.snap();
}

void SetChaseOffset(ChaseCamera& rig, float distance, float height) {
  // A negative distance becomes 0, while the height is taken as given and may be negative.
  rig.distance = std::max(0.f, distance);
  rig.height = height;
}

void UseChaseView(ChaseCamera& rig) { rig.view = CameraView::Chase; }

VehicleController* CreateVehicle(Engine& engine, const VehicleController& templ, Vector3 position,
                                 Quaternion rotation, bool asPlayer, bool controllable, bool engineRunning) {
  if (!templ.prefab) {
    engine.log().error(fmt::format("CreateVehicle: '{}' has no prefab to build a vehicle from",
                                   templ.object().path()));
    return nullptr;
  }
  Object& made = engine.instantiate(templ.prefab, position, rotation);
  auto* vehicle = made.getComponent<VehicleController>();
  if (!vehicle) {
    engine.log().error(fmt::format("CreateVehicle: the prefab of '{}' made '{}' without a VehicleController",
                                   templ.object().path(), made.path()));
    return nullptr;
  }
  // The copy keeps the prefab so that it can itself be passed as `templ` later; without one this
  // function refuses it.
  vehicle->prefab = templ.prefab;
  vehicle->setDriverInput(controllable);
  // Both cases are spelled out, so the argument decides the engine's state and not whatever the
  // prefab starts with.
  if (engineRunning)
    vehicle->startEngine();
  else
    vehicle->stopEngine();
  if (asPlayer) {
    engine.service<VehicleSystem>().playerVehicle = vehicle;
    // The player's vehicle answers the player's keys, pad and on-screen controls.
    if (!made.getComponent<InputDriver>()) made.addComponent<InputDriver>();
  }
  return vehicle;
}

std::vector<VehicleWheel>& VehicleWheels(VehicleController& vehicle) { return vehicle.wheels; }

float LargestHalfExtent(const Object& object) {
  bool any = false;
  Bounds all;
  for (const Renderer* r : object.getComponentsInChildren<Renderer>()) {
    if (!r->hasContent()) continue;
    const Bounds b = r->bounds();
    // The first bounds are copied, not merged, because merging into the default box would count
    // that box as part of the object.
    if (!any)
      all = b;
    else
      all.encapsulate(b);
    any = true;
  }
  if (!any) return 0;
  // Extents are half sizes, so a combined box of 2.5 by 3.1 by 10.5 gives 5.25.
  return std::max({all.extents.x, all.extents.y, all.extents.z});
}

}  // namespace sb
