// The driver selection's start and its way on to the garage.
#include "garage/driver_selection.h"

#include "platform/audio/audio.h"
#include "platform/core/time.h"
#include "platform/store/prefs.h"

void DriverSelection::declareOperations(sb::OperationBuilder<DriverSelection>& ops) {
  declareShared(ops);
  ops.add("PlayLevel", &DriverSelection::PlayLevel);
}

void DriverSelection::awake() {
  if (!ins) ins = this;
}

// Time scale and volume go back to 1 before startShowing, so values left by an earlier screen do
// not carry into this one.
void DriverSelection::start() {
  time().setTimeScale(1);
  engine().service<sb::Audio>().setVolume(1);
  startShowing();
}

void DriverSelection::PlayLevel() {
  engine().service<sb::Audio>().setVolume(1);
  PlaySound();
  sb::Prefs& prefs = engine().prefs();
  // Stored before the scene change, because driverindex itself is not handed to the next scene.
  prefs.setInt("DriverIndex", driverindex);
  log().info("Driver index " + std::to_string(prefs.getInt("DriverIndex")));
  engine().scenes().loadScene("Shop");
}
