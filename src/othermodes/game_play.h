// The ramp stunt level: countdown, level and vehicle set-up, timer, fuel, pickups, revive and the end panels.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/handle.h"
#include "platform/core/object.h"
#include "platform/math/quaternion.h"

namespace sb {
class AudioSource;
class Text;
class VehicleController;
}  // namespace sb

class GamePlay : public sb::Component {
  SB_COMPONENT(GamePlay)
  SB_OPERATIONS(GamePlay)
 public:
  /// One level of the scene, indexed by "CurrentLevel" minus 1.
  struct GameData {
    std::string Name;
    sb::Ref<sb::Object> Level;
    sb::Ref<sb::Object> startPosition;
    sb::Ref<sb::Object> FinishPosition;
    std::vector<sb::Ref<sb::Object>> Trailers;
    std::string instruction;
    /// Seconds allowed.
    float time = 0;
  };

  static inline sb::Ref<GamePlay> instance;
  /// The level in play, counted from 0.
  static inline int currentLevel = 0;

  std::vector<GameData> gameData;
  std::vector<sb::Ref<sb::Object>> Player;
  int SelectedPlayer = 0;
  /// Seconds left.
  float gameTime = 0;
  float minutes = 0;
  float seconds = 0;
  int LevelScore = 0;
  int TotalScore = 0;
  /// Points added to the total when the level is completed.
  int WinScore = 1000;
  bool IsLevelCompleted = false;
  bool IsLevelFailed = false;
  bool IsCheckPointTrue = false;
  sb::Vector3 CheckPointPosition;
  sb::Quaternion CheckPointRotation;
  /// Seconds left when the last checkpoint was reached.
  float PGameTime = 0;
  bool ReviveButtonPressed = false;
  /// km/h.
  float MaxSpeed = 0;
  /// N·m.
  float MaxEngineTorque = 0;
  /// Litres.
  float Fuel = 0;

  sb::Ref<sb::Object> InstructionPanel;
  sb::Ref<sb::Text> InstructionText;
  sb::Ref<sb::Object> TimePanel;
  sb::Ref<sb::Text> displayMinutes;
  sb::Ref<sb::Text> displaySeconds;
  sb::Ref<sb::Object> TimeUpPanel;
  sb::Ref<sb::Object> LevelFailPanel;
  sb::Ref<sb::Object> LevelPausePanel;
  sb::Ref<sb::Object> LevelCompletePanel;
  sb::Ref<sb::Object> CountDownPanel;
  sb::Ref<sb::Object> FinishObject;
  sb::Ref<sb::Object> FuelLowPanel;
  sb::Ref<sb::Object> OutofFuelPanel;
  sb::Ref<sb::Text> ScoreText;
  sb::Ref<sb::Text> ActiveControls;
  sb::Ref<sb::Object> ReviveButton;
  sb::Ref<sb::Text> ReSpawnCountDownText;
  sb::Ref<sb::Object> loadingObjectsT1;
  sb::Ref<sb::Object> loadingObjectsT2;
  sb::Ref<sb::Object> loadingObjectsT3;

  sb::Ref<sb::Object> finishEffect2;
  sb::Ref<sb::Object> finishExplosionEffect;
  sb::Ref<sb::Object> finishGalaxy2Effect;
  sb::Ref<sb::AudioSource> coinSound;
  sb::Ref<sb::AudioSource> winSound;
  sb::Ref<sb::AudioSource> boosterSound;
  sb::Ref<sb::AudioSource> levelfailSound;

  /// The countdown's "3", "2", "1", inside CountDownPanel.
  sb::Ref<sb::Text> CountDownText;
  /// The chase camera that follows the vehicle in play (and the one made by a revive).
  sb::Ref<sb::Object> cameraRig;
  /// The complete panel's score line.
  sb::Ref<sb::Text> CompleteScoreText;

  static void declareOperations(sb::OperationBuilder<GamePlay>& ops);

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  void LevelPause();
  void LevelResume();
  void RestartLevel();
  void LevelCompleteButton();
  void LoadMainManu();
  void SteeringActive();
  void RLbtn();
  void CheckPoints();
  void AddFuel();
  void IncreaseSpeed();
  void SoundPause();
  void TimeRevive();

  /// Fails the level once: panel, sound, controls off.
  void LevelFaid();
  /// Adds the run's score (and the win bonus when completed) to "TotalScore".
  void AddScore();
  /// The finish: flags, effects and the completion sequence.
  void ReachFinish();
  /// The vehicle touched the ground: a revive countdown with a checkpoint reached, else the level fails.
  void TouchGround();
  /// A checkpoint passed: it is the revive point from now on.
  void ReachCheckPoint(sb::Object& checkpoint);

  /// The vehicle in play, or null.
  sb::VehicleController* vehicle() const;

  /// "05" below ten, else the whole number.
  static std::string twoDigits(float value);

 private:
  sb::Co LevelStart();
  sb::Co CountDown();
  sb::Co TypeInstruction(std::string text);
  sb::Co Complete();
  sb::Co SpeedBoost();
  sb::Co ReviveCountDown();
  sb::Co PauseAudioAfter(float realSeconds);
  void LoadLevel();
  void ReadTuning();
  void RunTimer(float dt);
  void CheckFuel();
  void pauseAudio(bool paused);
  void setVehicleEnabled(bool on);
  void show(const sb::Ref<sb::Object>& object, bool on);
  void play(const sb::Ref<sb::AudioSource>& source);

  /// Each vehicle's own tuning, taken before the persisted keys are read.
  struct OwnTuning {
    float maxSpeed = 0, torque = 0, fuelCapacity = 0;
  };
  std::vector<OwnTuning> ownTuning_;
  sb::CoroutineHandle boost_;
  bool reviving_ = false;
};
