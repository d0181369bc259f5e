// The level controller's frame: countdown and its display, fuel drain, happiness, warnings and the speedometer.
#include <cmath>
#include <string>

#include "driving/game_controller.h"
#include "driving/vehicle_link.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {
/// Share of the fuel bar burnt per second of play (a full bar lasts about 333 s).
constexpr float kFuelPerSecond = 0.003f;
/// Seconds left below which the time warning shows.
constexpr float kTimeWarningSeconds = 30;
/// Fuel fill below which the fuel warning shows.
constexpr float kFuelWarningFill = 0.1f;

std::string twoDigits(float value) {
  const int whole = static_cast<int>(value);
  return (whole <= 9 ? "0" : "") + std::to_string(whole);
}
}  // namespace

std::string GameController::minutesText(float minutes) { return twoDigits(minutes) + ":"; }
std::string GameController::secondsText(float seconds) { return twoDigits(seconds); }

void GameController::update() {
  // A parking yard has no timer, fuel or passengers, but its driver still reads the speed and the gear.
  if (inParkingScene()) {
    showSpeedAndGear();
    return;
  }
  const float dt = time().deltaTime();
  runTimer(dt);
  drainFuel(dt);
  if (customerhappybar && customerhappybar->fillAmount <= 0) failLevel(FailReason::Unhappy);
  showWarningsAndSpeed();
}

void GameController::runTimer(float dt) {
  const int whole = static_cast<int>(m_GameTime);
  m_GameSeconds = static_cast<float>(whole % 60);
  m_GameMinutes = static_cast<float>(static_cast<int>(m_GameTime / 60) % 60);
  if (m_IsGameStarted) m_GameTime -= dt;
  if (m_GameTime <= 0 && !islevelcompleted) failLevel(FailReason::TimeUp);
  if (m_GameTime <= 0) m_GameTime = 0;
  if (txtseconds) txtseconds->text = secondsText(m_GameSeconds);
  if (txtminuts) txtminuts->text = minutesText(m_GameMinutes);
}

void GameController::drainFuel(float dt) {
  // A finished level has no bus on the road: it burns no fuel and is offered no refill.
  if (!petrollbar || islevelcompleted || m_IsLevelFailed || petrollbar->fillAmount <= 0) return;
  petrollbar->fillAmount -= kFuelPerSecond * dt;
  if (petrollbar->fillAmount <= 0) {
    show(pnlrefill, true);
    time().setTimeScale(0);
  }
}

void GameController::showWarningsAndSpeed() {
  if (m_GameTime < kTimeWarningSeconds) show(timers, true);
  if (petrollbar && petrollbar->fillAmount < kFuelWarningFill) show(petrols, true);
  showSpeedAndGear();
}

void GameController::showSpeedAndGear() {
  sb::Object* bus = currentBus();
  speed1 = vehicle_link::VehicleSpeed(bus);
  if (txtspeed) txtspeed->text = std::to_string(static_cast<int>(speed1));
  if (txtgears) txtgears->text = std::to_string(vehicle_link::CurrentGear(bus));
}
