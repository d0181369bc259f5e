// The car wash's sound player.
#include "carwash/sound_manager.h"

#include "platform/audio/audio_source.h"
#include "platform/core/object.h"

// Plays and stops sounds through audio sources on child objects, looked up by name at each call,
// so a missing child or source makes the call do nothing. Instance is set on awake and cleared on
// destroy, and other tools reach the player through it. The soundOn flag holds back starting a
// sound, but not stopping it or changing its pitch.
void SoundManager::awake() { Instance = sb::Ref<SoundManager>(*this); }

void SoundManager::onDestroy() {
  // Another player may have taken Instance since, and that entry must stay.
  if (Instance.get() == this) Instance = {};
}

sb::AudioSource* SoundManager::source(std::string_view name) const {
  sb::Object* o = object().findChild(name);
  return o ? o->getComponent<sb::AudioSource>() : nullptr;
}

void SoundManager::Play_Sound(std::string_view name) {
  // A sound that is still running is left alone, so callers may repeat the request freely.
  if (auto* s = source(name); s && soundOn == 1 && !s->isPlaying()) s->play();
}

void SoundManager::Stop_Sound(std::string_view name) {
  if (auto* s = source(name)) s->stop();
}

void SoundManager::Play_ButtonClick() {
  if (auto* s = source("ButtonClick"); s && soundOn == 1) s->play();
}

void SoundManager::Play_TaskCompleted() {
  if (auto* s = source("Correct"); s && soundOn == 1) s->play();
}

void SoundManager::Play_CarDrive() {
  if (auto* s = source("CarDrive"); s && soundOn == 1) {
    // Clears the pitch that SetCarDrivePitch left from an earlier drive.
    s->setPitch(1);
    s->setVolume(1);
    s->play();
  }
}

void SoundManager::Stop_CarDrive() {
  if (auto* s = source("CarDrive")) s->stop();
}

void SoundManager::SetCarDrivePitch(float pitch) {
  if (auto* s = source("CarDrive")) s->setPitch(pitch);
}
