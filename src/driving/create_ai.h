// The pedestrian spawner: one attempt per interval to place a pedestrian on a free "NPC" spot near itself.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/handle.h"
#include "platform/physics/physics_types.h"

class AIContoller;

class CreateAI : public sb::Component {
  SB_COMPONENT(CreateAI)
 public:
  bool createHumans = true;
  float InstantiateTimeHuman = 1;  ///< seconds between spawn attempts
  float humanTimer = 0;            ///< seconds to the next attempt
  sb::Ref<AIContoller> AICScript;
  // Vehicle spawning settings: kept for the scenes, read by no behaviour.
  bool createVehicles = true;
  float InstantiateTime = 2;  ///< seconds
  float vehicleTimer = 0;     ///< seconds
  sb::LayerMask nodeMask = sb::kAllLayers;
  bool AiVehicleCreated = false;
  sb::Ref<sb::Object> AIVehicle;
  float offsetDistance = 100;  ///< units
  int randomWay = 0;

  /// Units round the spawner a candidate is drawn in, and searched round it for the "NPC" area.
  static constexpr float kSpawnRadius = 50;
  /// Units a new pedestrian keeps from every "Human" and "Vehicle".
  static constexpr float kClearance = 25;

  void awake() override;
  void update() override;

  void CeateAIHuman(const sb::Prefab& humanPrefab);

 private:
  /// Kept between attempts: the clearance test allocates nothing.
  std::vector<sb::Collider*> nearby_;
};
