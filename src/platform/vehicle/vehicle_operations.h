// The operations the game calls on vehicles and camera rigs, and the process-wide on-screen controls layout.
#pragma once

#include <vector>

#include "platform/core/service.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle_controller.h"

namespace sb {

/// Which on-screen controls the driving scenes show.
enum class ControlsLayout : int { Arrows = 0, Tilt = 1, SteeringWheel = 2, Joystick = 3 };

/// Lives as long as the engine, so the layout and the player's vehicle survive scene loads.
class VehicleSystem : public Service {
 public:
  using Service::Service;
  ControlsLayout layout = ControlsLayout::Arrows;
  Ref<VehicleController> playerVehicle;
};

/// 0 arrows, 1 tilt, 2 steering wheel, 3 joystick; anything else is logged and ignored.
void SetControlsLayout(Engine& engine, int layout);
ControlsLayout controlsLayout(Engine& engine);

void SetDriverInput(VehicleController& vehicle, bool on);
/// Off, with the throttle to the engine at 0; harmless when already off.
void EngineStop(VehicleController& vehicle);
/// Nothing happens when it already runs.
void EngineStart(VehicleController& vehicle);
void EngineToggle(VehicleController& vehicle);
/// km/h.
float VehicleSpeed(const VehicleController& vehicle);
int CurrentGear(const VehicleController& vehicle);

void SetCameraTarget(ChaseCamera& rig, VehicleController& vehicle);
/// Metres behind and above.
void SetChaseOffset(ChaseCamera& rig, float distance, float height);
void UseChaseView(ChaseCamera& rig);

/// Another vehicle like `templ`, built from its prefab at the pose; null (and a log line) without a prefab.
/// As the player's, it is driven from Input (an InputDriver).
VehicleController* CreateVehicle(Engine& engine, const VehicleController& templ, Vector3 position,
                                 Quaternion rotation, bool asPlayer = true, bool controllable = true,
                                 bool engineRunning = true);
std::vector<VehicleWheel>& VehicleWheels(VehicleController& vehicle);
/// The largest half-size of the combined render bounds of the object and its active children; 0 with none.
float LargestHalfExtent(const Object& object);

}  // namespace sb
