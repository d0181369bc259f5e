// The vehicle package's operations as the driving components call them: on a bus or camera-rig object,
// safe when the object or its controller is missing (logged).
#pragma once

namespace sb {
class Engine;
class Object;
}  // namespace sb

namespace vehicle_link {

/// Touch-screen arrow buttons.
inline constexpr int kArrowLayout = 0;
/// Steering wheel.
inline constexpr int kSteeringLayout = 2;

void SetDriverInput(sb::Object* bus, bool on);
void EngineStop(sb::Object* bus);
void EngineStart(sb::Object* bus);
void EngineToggle(sb::Object* bus);
/// 0 without a bus.
float VehicleSpeed(sb::Object* bus);
int CurrentGear(sb::Object* bus);
void SetCameraTarget(sb::Object* cameraRig, sb::Object* bus);
void SetChaseOffset(sb::Object* cameraRig, float distance, float height);
void UseChaseView(sb::Object* cameraRig);
void SetControlsLayout(sb::Engine& engine, int layout);

}  // namespace vehicle_link
