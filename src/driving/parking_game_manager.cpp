// ParkingGameManager: the level from "Mode" and "CurrentLevel", the bus from "@currentBus", and the report.
#include "driving/parking_game_manager.h"

#include <fmt/format.h>

#include "driving/level_services.h"
#include "driving/parking_levels_positions.h"
#include "platform/audio/audio_source.h"
#include "platform/store/prefs.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_operations.h"

namespace {
/// The modes whose "CurrentLevel" picks the parking level.
bool picksLevel(const std::string& mode) {
  // Any mode outside these four leaves levelIndex as it was set on the component, and start() then
  // range-checks that value like the others.
  return mode == "City_Day" || mode == "City_Night" || mode == "Offroad" || mode == "parkingMode";
}
}  // namespace

void ParkingGameManager::declareOperations(sb::OperationBuilder<ParkingGameManager>& ops) {
  ops.add("levelcomplete", &ParkingGameManager::levelcomplete);
}

void ParkingGameManager::awake() { instance = this; }

// The check against this keeps a manager that is destroyed late from clearing the reference of
// another one that has already awoken.
void ParkingGameManager::onDestroy() {
  if (instance.get() == this) instance.reset();
}

void ParkingGameManager::start() {
  const sb::Prefs& prefs = engine().prefs();
  if (sb::AudioSource* m = music.get()) m->setVolume(prefs.getFloat("GlobleSound", 0.5f));
  playerIndex = prefs.getInt("@currentBus", 0);
  // testLevel takes precedence over the stored choice. testLevelIndex counts from 0, while
  // "CurrentLevel" counts from 1: a stored 3 gives index 2, and a stored 0 gives -1, which the
  // check below turns into the first level.
  if (testLevel)
    levelIndex = testLevelIndex;
  else if (picksLevel(prefs.getString("Mode")))
    levelIndex = prefs.getInt("CurrentLevel") - 1;

  // The two range tests must come before the lookup, since they keep the index from reaching
  // outside levelData. An entry without a prefab is rejected as well.
  if (levelIndex < 0 || levelIndex >= static_cast<int>(levelData.size()) || !levelData[static_cast<std::size_t>(levelIndex)].level) {
    log().error(fmt::format("ParkingGameManager: no parking level {}; playing the first", levelIndex + 1));
    levelIndex = 0;
  }
  // Index 0 is valid only if there is an entry, so an empty table ends here, with the buses and
  // the camera left untouched.
  if (levelData.empty()) return;
  placed_ = &engine().instantiate(levelData[static_cast<std::size_t>(levelIndex)].level, levelPos.get());
  auto* markers = placed_->getComponentInChildren<ParkingLevelsPositions>(true);
  if (playerIndex < 0 || playerIndex >= static_cast<int>(busData.size())) {
    log().error(fmt::format("ParkingGameManager: no bus {}; driving the first", playerIndex));
    playerIndex = 0;
  }
  // Every bus but the chosen one is switched off, so one is left in play. Empty slots are skipped,
  // and if the chosen slot is empty, no bus is shown and the camera stays as it was.
  for (int i = 0; i < static_cast<int>(busData.size()); ++i) {
    sb::Object* bus = busData[static_cast<std::size_t>(i)].bus.get();
    if (!bus) continue;
    if (i != playerIndex) {
      bus->setActive(false);
      continue;
    }
    bus->setActive(true);
    const ParkingBusData& d = busData[static_cast<std::size_t>(i)];
    if (sb::ChaseCamera* rig = cameraRig.get()) {
      sb::SetChaseOffset(*rig, d.cameraDistance, d.cameraHeight);
      // The rig follows the bus that is shown.
      if (auto* v = bus->getComponent<sb::VehicleController>()) sb::SetCameraTarget(*rig, *v);
      rig->object().setActive(true);
    }
    // Without a start marker the bus keeps the pose it has in the scene.
    if (markers && markers->startPos)
      bus->transform().setPositionAndRotation(markers->startPos->transform().position(),
                                              markers->startPos->transform().rotation());
  }
}

void ParkingGameManager::levelcomplete() {
  if (sb::Object* panel = levelCompletePanel.get()) panel->setActive(true);
  if (sb::Object* bus = currentBus()) bus->setActive(false);
  // The key is the mode followed by the index counted from 0: "CurrentLevel" 3 in "parkingMode"
  // reports "parkingMode2".
  level_services::reportLevelSuccess(engine().prefs().getString("Mode") + std::to_string(levelIndex));
}

// Checks the range itself, because playerIndex is public and start() leaves it at 0 even when
// busData is empty.
sb::Object* ParkingGameManager::currentBus() const {
  if (playerIndex < 0 || playerIndex >= static_cast<int>(busData.size())) return nullptr;
  return busData[static_cast<std::size_t>(playerIndex)].bus.get();
}
