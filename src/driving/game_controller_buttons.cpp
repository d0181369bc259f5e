// The level controller's buttons: instruction, pause, home and retries, links, sounds, volume and controls.
#include <string>

#include "driving/game_controller.h"
#include "driving/level_services.h"
#include "driving/vehicle_link.h"
#include "platform/audio/audio_source.h"
#include "platform/store/prefs.h"
#include "platform/traffic/traffic_system.h"
#include "platform/ui/image.h"

// Carries out the level's button presses by changing four shared things: the time scale, the
// listener volume, the saved preferences and the loaded scene. Dismissing the instruction starts
// traffic and marks the game as started. Pausing stops time and mutes the listener, and resuming
// restores both, taking the volume from the "volum" preference. Control choices are saved and
// applied at once, then read again by applyControlSettings() when a level starts.
void GameController::instructionok() {
  show(instructionpnl, false);
  if (glayholder) {
    if (auto* traffic = glayholder->getComponent<sb::TrafficSystem>()) traffic->setEnabled(true);
    else log().warning("GameController: no traffic on " + glayholder->name());
  }
  level_services::setListenerVolume(engine(), engine().prefs().getFloat("volum"));
  m_IsGameStarted = true;
  vehicle_link::SetDriverInput(currentBus(), true);
  play(clicksound);
}

// Also reached without a press, from onApplicationFocus(), which first checks running() so that a
// finished or already paused level is left alone.
void GameController::BTNPause() {
  playClickUnlessParking();
  m_IsGamePaused = true;
  time().setTimeScale(0);
  level_services::setListenerVolume(engine(), 0);
  show(pnlpause, true);
}

void GameController::BTNResume() {
  playClickUnlessParking();
  m_IsGamePaused = false;
  show(pausepnl, false);
  time().setTimeScale(1);
  level_services::setListenerVolume(engine(), engine().prefs().getFloat("volum"));
}

void GameController::BTNHome() {
  playClickUnlessParking();
  level_services::setListenerVolume(engine(), engine().prefs().getFloat("volum"));
  engine().scenes().loadScene("MainMenu");
}

// Undoes a pause before leaving: time scale and listener volume may both be 0 here, and neither
// should carry over into the next scene.
void GameController::loadSceneAfterClick(const char* scene) {
  time().setTimeScale(1);
  play(clicksound);
  level_services::setListenerVolume(engine(), engine().prefs().getFloat("volum"));
  engine().scenes().loadScene(scene);
}

void GameController::BTNRetryday() {
  loadSceneAfterClick("Baked School Bus");
  log().info("this is btn");
}
void GameController::BTNRetrynight() {
  loadSceneAfterClick("Night");
  log().info("this is btn");
}
void GameController::BTNRetryhillroad() {
  loadSceneAfterClick("Hill Road");
  log().info("this is btn");
}
void GameController::BTNRetry_day_pnlfail() { loadSceneAfterClick("Baked School Bus"); }
void GameController::BTNRetry_night_pnlfail() { loadSceneAfterClick("Night"); }
void GameController::BTNRetry_offroadpnlfail() { loadSceneAfterClick("Hill Road"); }

// Reloads whichever scene is active by its build index, so no name is needed. The time scale is
// left for start() to reset.
void GameController::BTNRetryParking() {
  if (const sb::Scene* scene = engine().scenes().activeScene()) engine().scenes().loadScene(scene->buildIndex());
}

void GameController::RateUs() {
  engine().application().openUrl(rateUsLink);
  play(clicksound);
}

void GameController::More() {
  engine().application().openUrl(moreGamesLink);
  play(clicksound);
}

void GameController::BTNHorn() { play(horn); }
void GameController::ClickSound() { play(clicksound); }
void GameController::gameplaySound() { play(gamesound); }
void GameController::winSound() { play(winsound); }
void GameController::failSound() { play(failsound); }
// Leaves `m_IsGamePaused` alone; running() notices the stop through the scale.
void GameController::timescale() { time().setTimeScale(0); }
// Only stores the value. The listener changes when a later call, such as BTNResume(), reads
// "volum" back.
void GameController::volume(float a) { engine().prefs().setFloat("volum", a); }

void GameController::ArrowControls() {
  engine().prefs().setInt("Controls", 1);
  setArrowColours(true);
  vehicle_link::SetControlsLayout(engine(), vehicle_link::kArrowLayout);
}

void GameController::SteeringControls() {
  engine().prefs().setInt("Controls", 0);
  setArrowColours(false);
  vehicle_link::SetControlsLayout(engine(), vehicle_link::kSteeringLayout);
}

// Writes "control", a different key from the "Controls" that ArrowControls() writes, and leaves
// the highlight colours unchanged.
void GameController::btntouchcontrolds() {
  play(clicksound);
  engine().prefs().setInt("control", 1);
  vehicle_link::SetControlsLayout(engine(), vehicle_link::kArrowLayout);
}

// 2 is the one value of "control" that lets the steering layout stand when a level starts.
void GameController::btnstearingcontrolds() {
  play(clicksound);
  engine().prefs().setInt("control", 2);
  vehicle_link::SetControlsLayout(engine(), vehicle_link::kSteeringLayout);
}

// A stored 1 makes awake() hide the tutorial in later levels; any other value leaves it as the
// scene has it.
void GameController::Tutorial_end(int varr) { engine().prefs().setInt("Tutorial_end", varr); }

// Yellow marks the chosen scheme and white the other. This changes colours only, so callers set
// the layout themselves.
void GameController::setArrowColours(bool arrows) {
  if (arrowControls) arrowControls->color = arrows ? sb::Color::yellow() : sb::Color::white();
  if (steeringControls) steeringControls->color = arrows ? sb::Color::white() : sb::Color::yellow();
}

void GameController::playClickUnlessParking() {
  if (!inParkingScene()) play(clicksound);
}

// An empty source is skipped, so a scene without a given sound stays silent for it.
void GameController::play(const sb::Ref<sb::AudioSource>& source) {
  if (source) source->play();
}
