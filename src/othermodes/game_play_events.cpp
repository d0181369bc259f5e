// GamePlay's level events: the finish, checkpoints, a fall to the ground, the revive and its countdown.
#include "othermodes/game_play.h"

#include <string>

#include "platform/audio/audio_source.h"
#include "platform/ui/text.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle_operations.h"
#include "state/level_manger.h"

namespace {
/// Degrees of steering lock a revived vehicle gets.
constexpr float kReviveSteerAngle = 40;
/// Seconds added to the checkpoint's time on a revive.
constexpr float kReviveExtraTime = 5;
}  // namespace

// Turns events in the level into a win, a revive or a failure. A ground touch fails the level
// unless a checkpoint was reached; then ReviveCountDown waits while CheckPoints, a separate
// operation, may replace the vehicle and set ReviveButtonPressed. In ReachFinish the order
// matters: IsLevelCompleted comes before AddScore, which adds WinScore on that flag, and AddScore
// before Complete, which displays TotalScore.
void GamePlay::ReachFinish() {
  show(FuelLowPanel, false);
  IsLevelCompleted = true;
  play(winSound);
  AddScore();
  startCoroutine(Complete());
  show(finishEffect2, true);
  show(finishExplosionEffect, true);
  show(finishGalaxy2Effect, true);
  invoke("SoundPause", 2);
}

sb::Co GamePlay::Complete() {
  // The level is recorded without the store's scene reload, so the complete panel below is seen; its
  // continue button moves on.
  if (LevelManger* store = LevelManger::ins.get())
    store->LevelCompleteWithoutSceneChange(3);
  else
    log().warning("GamePlay: no level progress store in this run; the completion is not recorded");
  if (auto* v = vehicle()) sb::SetDriverInput(*v, false);
  show(TimePanel, false);
  if (CompleteScoreText) CompleteScoreText->text = "Score " + std::to_string(TotalScore);
  co_await sb::WaitForSeconds(1.5f);
  show(LevelCompletePanel, true);
}

void GamePlay::ReachCheckPoint(sb::Object& checkpoint) {
  PGameTime = gameTime;
  IsCheckPointTrue = true;
  CheckPointPosition = checkpoint.transform().position();
  CheckPointRotation = checkpoint.transform().rotation();
  // Comes last, since the position and rotation are read from this object.
  engine().destroy(checkpoint);
}

void GamePlay::TouchGround() {
  // reviving_ keeps further contacts during the countdown from starting a second one.
  if (IsLevelCompleted || IsLevelFailed || reviving_) return;
  if (IsCheckPointTrue) {
    startCoroutine(ReviveCountDown());
    return;
  }
  AddScore();
  LevelFaid();
}

sb::Co GamePlay::ReviveCountDown() {
  reviving_ = true;
  ReviveButtonPressed = false;
  show(ReviveButton, true);
  if (ReSpawnCountDownText) ReSpawnCountDownText->object().setActive(true);
  pauseAudio(true);
  // The button flag is checked once a second: a press while "3" shows ends the loop before "2"
  // appears.
  for (int n = 5; n >= 1 && !ReviveButtonPressed; --n) {
    if (ReSpawnCountDownText) ReSpawnCountDownText->text = std::to_string(n);
    co_await sb::WaitForSeconds(1);
  }
  show(ReviveButton, false);
  if (ReSpawnCountDownText) ReSpawnCountDownText->object().setActive(false);
  reviving_ = false;
  if (!ReviveButtonPressed) {
    AddScore();
    LevelFaid();
  }
}

void GamePlay::CheckPoints() {
  show(loadingObjectsT1, false);
  show(loadingObjectsT2, false);
  show(loadingObjectsT3, false);
  sb::VehicleController* old = vehicle();
  if (!old) {
    log().warning("GamePlay: CheckPoints with no vehicle in play");
    return;
  }
  old->steerAngle = kReviveSteerAngle;
  sb::VehicleController* made = sb::CreateVehicle(engine(), *old, CheckPointPosition, CheckPointRotation);
  // Returning here leaves ReviveButtonPressed false, so a running countdown still ends in failure.
  if (!made) return;
  made->maxSpeed = old->maxSpeed;
  made->tuning = old->tuning;
  made->fuelCapacity = old->fuelCapacity;
  // The slot is updated before the old object is destroyed, so vehicle() finds the new car from
  // here on.
  Player[static_cast<std::size_t>(SelectedPlayer)] = &made->object();
  engine().destroy(old->object());
  if (cameraRig)
    if (auto* rig = cameraRig->getComponentInChildren<sb::ChaseCamera>(true)) sb::SetCameraTarget(*rig, *made);
  pauseAudio(false);
  made->fuel = made->fuelCapacity;
  made->steerAngle = kReviveSteerAngle;
  // A checkpoint passed with 42 s left resumes at 47 s, however much time has gone since.
  gameTime = PGameTime + kReviveExtraTime;
  show(ReviveButton, false);
  if (ReSpawnCountDownText) ReSpawnCountDownText->object().setActive(false);
  // Tells ReviveCountDown to finish without failing the level.
  ReviveButtonPressed = true;
}
