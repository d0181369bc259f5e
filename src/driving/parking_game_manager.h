// Parking mode: places the chosen parking level and the garage's bus at its start, and completes the level
// when the bus reaches the bay.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/handle.h"
#include "platform/core/object.h"

namespace sb {
class AudioSource;
class ChaseCamera;
}  // namespace sb

/// One parking level.
struct ParkingLevelData {
  std::string levelName;
  /// Builds the level's yard; its root carries ParkingLevelsPositions.
  sb::Prefab level;
};

/// One bus of the garage, in the garage's order.
struct ParkingBusData {
  std::string busName;
  sb::Ref<sb::Object> bus;
  /// Metres behind the bus.
  float cameraDistance = 0;
  /// Metres above it.
  float cameraHeight = 0;
};

class ParkingGameManager : public sb::Component {
  SB_COMPONENT(ParkingGameManager)
  SB_OPERATIONS(ParkingGameManager)
 public:
  bool testLevel = false;
  int testLevelIndex = 0;
  std::vector<ParkingLevelData> levelData;
  std::vector<ParkingBusData> busData;
  int playerIndex = 0;
  int levelIndex = 0;
  sb::Ref<sb::ChaseCamera> cameraRig;
  sb::Ref<sb::Object> levelCompletePanel;
  sb::Ref<sb::AudioSource> music;
  sb::Ref<sb::Object> levelPos;

  static inline sb::Ref<ParkingGameManager> instance;

  static void declareOperations(sb::OperationBuilder<ParkingGameManager>& ops);

  void awake() override;
  void start() override;
  void onDestroy() override;

  void levelcomplete();

  /// The placed copy of the level in play; null before it is placed.
  sb::Object* placedLevel() const { return placed_.get(); }
  /// The bus in play; null when the scene has none for the chosen index.
  sb::Object* currentBus() const;

 private:
  sb::Ref<sb::Object> placed_;
};
