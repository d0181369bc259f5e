// The city pedestrians' population manager: templates, limits, live counts and the frame-rate status text.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/handle.h"
#include "platform/core/input.h"

namespace sb {
class Text;
}

class AIContoller : public sb::Component {
  SB_COMPONENT(AIContoller)
 public:
  /// The manager created last.
  static sb::Ref<AIContoller> manager;

  bool showStatus = true;
  int maxVehicles = 8;
  int maxHumans = 8;
  /// Only the pedestrian list is used.
  std::vector<sb::Prefab> vehiclesPrefabs;
  std::vector<sb::Prefab> humansPrefabs;
  int currentVehicles = 0;
  int currentHumans = 0;
  /// Where the player is, for the despawners; nothing despawns while it is unassigned.
  sb::Ref<sb::Object> player;
  int frameCount = 0;
  float dt = 0;  ///< seconds gathered since the last measurement
  float fps = 0;
  float updateRate = 10;  ///< measurements per second

  /// The three status lines; the scene lays them out and this shows them while showStatus is set.
  sb::Ref<sb::Text> vehiclesStatus, humansStatus, fpsStatus;
  /// A debug key that switches showStatus.
  sb::Key statusKey = sb::Key::F3;

  void awake() override;
  void update() override;
  void onDestroy() override;

 private:
  void showStatusText();
};
