// The vehicle package's operations on the bus and camera-rig objects of a driving level.
#include "driving/vehicle_link.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/vehicle/vehicle_operations.h"

namespace vehicle_link {
namespace {

// Finds the controller for the wrappers below, which act only on a non-null result. A null bus
// returns quietly; a bus without the component logs a warning that names the operation, so the log
// shows which call was dropped.
sb::VehicleController* vehicleOf(sb::Object* bus, const char* operation) {
  if (!bus) return nullptr;
  if (auto* vehicle = bus->getComponent<sb::VehicleController>()) return vehicle;
  bus->engine().log().warning(std::string(operation) + ": " + bus->name() + " has no vehicle controller");
  return nullptr;
}

// Searches the children too, so the chase camera may sit below the object passed in. Like
// vehicleOf, it is silent on null and logs a missing component.
sb::ChaseCamera* rigOf(sb::Object* cameraRig, const char* operation) {
  if (!cameraRig) return nullptr;
  if (auto* rig = cameraRig->getComponentInChildren<sb::ChaseCamera>(true)) return rig;
  cameraRig->engine().log().warning(std::string(operation) + ": " + cameraRig->name() + " has no chase camera");
  return nullptr;
}

}  // namespace

void SetDriverInput(sb::Object* bus, bool on) {
  if (auto* v = vehicleOf(bus, "SetDriverInput")) sb::SetDriverInput(*v, on);
}
void EngineStop(sb::Object* bus) {
  if (auto* v = vehicleOf(bus, "EngineStop")) sb::EngineStop(*v);
}
void EngineStart(sb::Object* bus) {
  if (auto* v = vehicleOf(bus, "EngineStart")) sb::EngineStart(*v);
}
void EngineToggle(sb::Object* bus) {
  if (auto* v = vehicleOf(bus, "EngineToggle")) sb::EngineToggle(*v);
}

// Read every frame: a bus without a controller reads as standing still, without a log line per frame.
float VehicleSpeed(sb::Object* bus) {
  auto* v = bus ? bus->getComponent<sb::VehicleController>() : nullptr;
  return v ? sb::VehicleSpeed(*v) : 0.f;
}
int CurrentGear(sb::Object* bus) {
  // Looks the controller up directly instead of through vehicleOf, so a missing controller gives 0
  // without a warning, just as in VehicleSpeed.
  auto* v = bus ? bus->getComponent<sb::VehicleController>() : nullptr;
  return v ? sb::CurrentGear(*v) : 0;
}

void SetCameraTarget(sb::Object* cameraRig, sb::Object* bus) {
  // Both lookups run before the test, so a call with two unsuitable objects logs two warnings. The
  // target changes only when both are found.
  auto* rig = rigOf(cameraRig, "SetCameraTarget");
  auto* v = vehicleOf(bus, "SetCameraTarget");
  if (rig && v) sb::SetCameraTarget(*rig, *v);
}
void SetChaseOffset(sb::Object* cameraRig, float distance, float height) {
  if (auto* rig = rigOf(cameraRig, "SetChaseOffset")) sb::SetChaseOffset(*rig, distance, height);
}
void UseChaseView(sb::Object* cameraRig) {
  if (auto* rig = rigOf(cameraRig, "UseChaseView")) sb::UseChaseView(*rig);
}
// Without the sb:: qualifier this wrapper's own name would be a candidate for the call.
void SetControlsLayout(sb::Engine& engine, int layout) { sb::SetControlsLayout(engine, layout); }

}  // namespace vehicle_link
