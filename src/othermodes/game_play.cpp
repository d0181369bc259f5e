// GamePlay: the level's start, its countdown and timer, fuel warnings and the buttons of its panels.
#include "othermodes/game_play.h"

#include <cmath>
#include <fmt/format.h>

#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/store/prefs.h"
#include "platform/ui/text.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle_operations.h"

// Runs a level from scene start to its end panels. LevelStart loads the level and keeps the
// vehicle disabled while CountDown runs beside it; ReadTuning then applies speed, torque and fuel.
// Each update counts gameTime down, checks the fuel and then tests for time running out, with
// IsLevelFailed letting the failure steps run once. vehicle() looks the car up through
// SelectedPlayer on every use, because a revive replaces the object in that slot. Operations are
// bound here by string, and SoundPause is also scheduled by its string, so a rename has to cover
// both.
void GamePlay::declareOperations(sb::OperationBuilder<GamePlay>& ops) {
  ops.add("LevelPause", &GamePlay::LevelPause)
      .add("LevelResume", &GamePlay::LevelResume)
      .add("RestartLevel", &GamePlay::RestartLevel)
      .add("LevelCompleteButton", &GamePlay::LevelCompleteButton)
      .add("LoadMainManu", &GamePlay::LoadMainManu)
      .add("SteeringActive", &GamePlay::SteeringActive)
      .add("RLbtn", &GamePlay::RLbtn)
      .add("CheckPoints", &GamePlay::CheckPoints)
      .add("AddFuel", &GamePlay::AddFuel)
      .add("IncreaseSpeed", &GamePlay::IncreaseSpeed)
      .add("SoundPause", &GamePlay::SoundPause)
      .add("TimeRevive", &GamePlay::TimeRevive);
}

void GamePlay::awake() {
  // Each vehicle's tuning as built, the fallback for tuning keys that were never written.
  for (const auto& p : Player) {
    const auto* v = p ? p->getComponent<sb::VehicleController>() : nullptr;
    // A missing vehicle still gets an entry, so that ownTuning_[i] always belongs to Player[i].
    ownTuning_.push_back(v ? OwnTuning{v->maxSpeed, v->tuning.maxEngineTorque, v->fuelCapacity} : OwnTuning{});
  }
}

void GamePlay::start() { startCoroutine(LevelStart()); }

void GamePlay::onDestroy() {
  // Only the holder clears the reference; a second GamePlay that found it taken must not reset it
  // when destroyed.
  if (instance.get() == this) instance.reset();
}

sb::Co GamePlay::LevelStart() {
  if (!instance) instance = this;
  time().setTimeScale(1);
  pauseAudio(false);
  startCoroutine(CountDown());
  LoadLevel();
  LevelScore = 0;
  IsLevelCompleted = IsLevelFailed = false;
  // Has to follow LoadLevel, which sets the SelectedPlayer that vehicle() looks up.
  setVehicleEnabled(false);
  // CountDown hides its panel after 0.5 + 3 = 3.5 s, so the car is enabled 1.5 s after that.
  co_await sb::WaitForSeconds(5);
  setVehicleEnabled(true);
  co_await sb::WaitForSeconds(1.5f);
  ReadTuning();
}

void GamePlay::LoadLevel() {
  const sb::Prefs& prefs = engine().prefs();
  // The stored number counts from 1: a stored 3 selects gameData[2], and a missing key selects the
  // first level.
  currentLevel = prefs.getInt("CurrentLevel", 1) - 1;
  SelectedPlayer = prefs.getInt("PlayerIndex", 0);
  // Nothing below may index an empty list. After this return vehicle() still works, as it checks
  // the range itself and gives null.
  if (gameData.empty() || Player.empty()) {
    log().error("GamePlay: the scene holds no levels or no vehicles");
    return;
  }
  if (currentLevel < 0 || currentLevel >= static_cast<int>(gameData.size())) {
    log().warning(fmt::format("GamePlay: no level {}; playing level 1", currentLevel + 1));
    currentLevel = 0;
  }
  if (SelectedPlayer < 0 || SelectedPlayer >= static_cast<int>(Player.size())) {
    log().warning(fmt::format("GamePlay: no vehicle {}; driving vehicle 0", SelectedPlayer));
    SelectedPlayer = 0;
  }
  // Only the first level is switched off here; the others are left in whatever state they have.
  if (currentLevel != 0) show(gameData[0].Level, false);
  GameData& level = gameData[static_cast<std::size_t>(currentLevel)];
  show(level.Level, true);
  for (std::size_t i = 0; i < Player.size(); ++i) show(Player[i], static_cast<int>(i) == SelectedPlayer);
  sb::Object* car = Player[static_cast<std::size_t>(SelectedPlayer)].get();
  if (car && level.startPosition) {
    car->transform().setPositionAndRotation(level.startPosition->transform().position(),
                                            level.startPosition->transform().rotation());
  }
  if (FinishObject && level.FinishPosition)
    FinishObject->transform().setPositionAndRotation(level.FinishPosition->transform().position(),
                                                     level.FinishPosition->transform().rotation());
  if (auto* v = vehicle(); v && cameraRig)
    if (auto* rig = cameraRig->getComponentInChildren<sb::ChaseCamera>(true)) sb::SetCameraTarget(*rig, *v);
  startCoroutine(TypeInstruction(level.instruction));
  gameTime = level.time;
}

// The text is taken by value because the coroutine outlives the call and needs its own copy. Forty
// characters type for 1 s and then stay for 3.5 s.
sb::Co GamePlay::TypeInstruction(std::string text) {
  show(InstructionPanel, true);
  if (InstructionText) InstructionText->text.clear();
  // Typing and showing run side by side: the panel goes after 4.5 s even if the text is still typing.
  const float typedFor = 0.025f * static_cast<float>(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (InstructionText) InstructionText->text.push_back(text[i]);
    co_await sb::WaitForSeconds(0.025f);
    // A text of 200 characters would need 5 s, so typing stops after character 180, at 4.5 s, and
    // the panel closes at once.
    if (0.025f * static_cast<float>(i + 1) >= 4.5f) break;
  }
  if (typedFor < 4.5f) co_await sb::WaitForSeconds(4.5f - typedFor);
  show(InstructionPanel, false);
}

sb::Co GamePlay::CountDown() {
  show(CountDownPanel, true);
  co_await sb::WaitForSeconds(0.5f);
  if (CountDownText) CountDownText->text = "3";
  co_await sb::WaitForSeconds(1);
  if (CountDownText) CountDownText->text = "2";
  co_await sb::WaitForSeconds(1);
  if (CountDownText) CountDownText->text = "1";
  co_await sb::WaitForSeconds(1);
  show(CountDownPanel, false);
  co_await sb::WaitForSeconds(0.1f);
  show(TimePanel, true);
}

void GamePlay::ReadTuning() {
  const sb::Prefs& prefs = engine().prefs();
  const int k = SelectedPlayer;
  // Only vehicles 0 to 2 have stored tuning, under keys such as "Player1Speed". For other indices
  // the three members keep the values they had.
  if (k >= 0 && k <= 2) {
    const std::string p = "Player" + std::to_string(k);
    const OwnTuning own = k < static_cast<int>(ownTuning_.size()) ? ownTuning_[static_cast<std::size_t>(k)] : OwnTuning{};
    // Keys that were never written keep the vehicle's own tuning rather than a speed and tank of 0.
    MaxSpeed = prefs.typeOf(p + "Speed") ? prefs.getFloat(p + "Speed") : own.maxSpeed;
    MaxEngineTorque = prefs.typeOf(p + "Power") ? prefs.getFloat(p + "Power") : own.torque;
    Fuel = prefs.typeOf(p + "Fuel") ? prefs.getFloat(p + "Fuel") : own.fuelCapacity;
  }
  if (auto* v = vehicle()) {
    v->maxSpeed = MaxSpeed;
    // A torque of 0 is not applied, so the engine keeps the one it was built with.
    if (MaxEngineTorque > 0) v->tuning.maxEngineTorque = MaxEngineTorque;
    v->fuelCapacity = Fuel;
    // The tank is filled to its capacity, replacing whatever was used before this point.
    v->fuel = Fuel;
  }
}

// The fraction is cut off, so 7.9 gives "07". Values should be zero or more, as a minus sign would
// end up behind the padding zero.
std::string GamePlay::twoDigits(float value) {
  const int whole = static_cast<int>(value);
  return whole <= 9 ? "0" + std::to_string(whole) : std::to_string(whole);
}

void GamePlay::update() {
  RunTimer(time().deltaTime());
  // Runs before the time check, so a car that stops dry in the frame the time runs out gets the
  // fail panel and not the time-up panel.
  CheckFuel();
  if (gameTime <= 0 && !IsLevelFailed) {
    IsLevelFailed = true;
    show(FuelLowPanel, false);
    play(levelfailSound);
    if (!IsLevelCompleted) {
      // In real time: a delayed call in game time would never come with the time scale at 0.
      startCoroutine(PauseAudioAfter(2));
      show(TimeUpPanel, true);
      time().setTimeScale(0);
    }
  }
}

void GamePlay::RunTimer(float dt) {
  // The digits come from the time before this frame's step: 125.4 s shows as "02:" and "05".
  // Minutes wrap at 60, so a full hour shows as "00:".
  minutes = std::fmod(std::floor(gameTime / 60), 60.f);
  seconds = std::fmod(std::floor(gameTime), 60.f);
  // Stopping at exactly 0 keeps the clock from showing negative digits, and update's test still
  // fires.
  gameTime = std::max(0.f, gameTime - dt);
  if (displaySeconds) displaySeconds->text = twoDigits(seconds);
  if (displayMinutes) displayMinutes->text = twoDigits(minutes) + ":";
}

// Above 10 both fuel panels are hidden, and from 10 down to just above 0 the low-fuel panel shows.
// At 0 the out-of-fuel panel takes over while the car still rolls, and the level fails once it has
// all but stopped. An ended level shows neither panel.
void GamePlay::CheckFuel() {
  const sb::VehicleController* v = vehicle();
  if (!v) return;
  const float f = v->fuel;
  const bool ended = IsLevelCompleted || IsLevelFailed;
  if (f > 10) {
    show(FuelLowPanel, false);
    show(OutofFuelPanel, false);
    return;
  }
  show(FuelLowPanel, !ended);
  if (f > 0) return;
  show(FuelLowPanel, false);
  show(OutofFuelPanel, !ended);
  // The absolute value lets a car rolling backwards count as moving too.
  if (std::abs(sb::VehicleSpeed(*v)) <= 1) {
    show(OutofFuelPanel, false);
    if (!ended) LevelFaid();
  }
}

void GamePlay::LevelFaid() {
  if (IsLevelFailed) return;
  IsLevelFailed = true;
  play(levelfailSound);
  show(LevelFailPanel, true);
  // Delayed so that the fail sound started above can be heard before all audio is paused.
  invoke("SoundPause", 3);
  setVehicleEnabled(false);
  if (auto* v = vehicle(); v && v->engineSound) v->engineSound->setActive(false);
  show(TimePanel, false);
}

void GamePlay::AddScore() {
  sb::Prefs& prefs = engine().prefs();
  // With 500 stored, 40 in LevelScore and the level completed, the sum is 500 + 40 + 1000 = 1540.
  // The bonus depends on IsLevelCompleted, so the flag must be set before the call.
  const int sum = prefs.getInt("TotalScore", 0) + LevelScore + (IsLevelCompleted ? WinScore : 0);
  prefs.setInt("TotalScore", sum);
  TotalScore = sum;
  // Cleared so that a later call doesn't add the same points again.
  LevelScore = 0;
}

void GamePlay::LevelPause() {
  time().setTimeScale(0);
  show(LevelPausePanel, true);
  pauseAudio(true);
}

void GamePlay::LevelResume() {
  time().setTimeScale(1);
  show(LevelPausePanel, false);
  pauseAudio(false);
}

void GamePlay::RestartLevel() {
  show(LevelFailPanel, false);
  // Pausing and running out of time both leave the time scale at 0, which would otherwise carry
  // over into the loaded scene.
  time().setTimeScale(1);
  engine().scenes().loadScene("MainScene_RampCar");
}

void GamePlay::LevelCompleteButton() {
  time().setTimeScale(1);
  engine().scenes().loadScene("LevelSelection");
}

void GamePlay::LoadMainManu() {
  time().setTimeScale(1);
  pauseAudio(false);
  engine().scenes().loadScene("MainMenu");
}

void GamePlay::SteeringActive() {
  sb::SetControlsLayout(engine(), 2);
  if (ActiveControls) ActiveControls->text = "Steering Controls Activeted";
}

void GamePlay::RLbtn() {
  sb::SetControlsLayout(engine(), 0);
  if (ActiveControls) ActiveControls->text = "TouchScreen Controls Activeted";
}

void GamePlay::AddFuel() {
  if (auto* v = vehicle()) v->fuel = v->fuelCapacity;
}

void GamePlay::IncreaseSpeed() {
  // A second boost restarts the 15 s. Without this stop the earlier coroutine would end the new
  // boost early.
  if (boost_) stopCoroutine(boost_);
  boost_ = startCoroutine(SpeedBoost());
}

sb::Co GamePlay::SpeedBoost() {
  // Doubles the stored MaxSpeed and not the vehicle's current value, so repeated boosts don't
  // multiply: 120 gives 240 each time.
  if (auto* v = vehicle()) v->maxSpeed = 2 * MaxSpeed;
  co_await sb::WaitForSeconds(15);
  // Looked up again after the wait, because a revive may have replaced the vehicle and passed the
  // boosted speed on to the new one.
  if (auto* v = vehicle()) v->maxSpeed = MaxSpeed;
  boost_ = {};
}

void GamePlay::SoundPause() { pauseAudio(true); }

sb::Co GamePlay::PauseAudioAfter(float realSeconds) {
  co_await sb::WaitForSecondsRealtime(realSeconds);
  pauseAudio(true);
}

void GamePlay::TimeRevive() {}

sb::VehicleController* GamePlay::vehicle() const {
  if (SelectedPlayer < 0 || SelectedPlayer >= static_cast<int>(Player.size())) return nullptr;
  sb::Object* o = Player[static_cast<std::size_t>(SelectedPlayer)].get();
  return o ? o->getComponent<sb::VehicleController>() : nullptr;
}

void GamePlay::pauseAudio(bool paused) { engine().service<sb::Audio>().setPaused(paused); }

void GamePlay::setVehicleEnabled(bool on) {
  if (auto* v = vehicle()) v->setEnabled(on);
}

void GamePlay::show(const sb::Ref<sb::Object>& object, bool on) {
  if (sb::Object* o = object.get()) o->setActive(on);
}

void GamePlay::play(const sb::Ref<sb::AudioSource>& source) {
  if (sb::AudioSource* s = source.get()) s->play();
}
