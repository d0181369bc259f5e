// The car wash's sound player.
#include "carwash/sound_manager.h"

#include "platform/audio/audio_source.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/math/mathf.h"
#include "platform/store/prefs.h"

// Keeps one sound player alive across scenes and plays effects and music through audio sources
// found by child name or on the object itself. Two shared switches decide what may start: one for
// effects, one for music. Stored preferences fill them at start, and the settings pop-up changes
// them later. Stopping the music or the car's engine goes through a fade that runs over several
// frames and then puts the volume back.
void SoundManager::awake() {
  // A second player gives way to the one already registered. The flag makes its start() return
  // early, so it cannot touch the preferences or start music.
  if (Instance && Instance.get() != this) {
    duplicate_ = true;
    engine().destroy(object());
    return;
  }
  Instance = sb::Ref<SoundManager>(*this);
  if (!object().parent()) engine().dontDestroyOnLoad(object());
}

void SoundManager::start() {
  if (duplicate_) return;
  // The volume set on the source is kept before anything fades it; Play_Music() and the fade both
  // return to this value.
  if (auto* m = music()) musicVolume_ = m->volume();
  sb::Prefs& prefs = engine().prefs();
  if (prefs.hasKey("SoundOn")) {
    soundOn = prefs.getInt("SoundOn");
    setMuted(soundOn != 1);
  } else {
    // On a first run there is no stored switch, so this writes one as well as unmuting the
    // effects.
    SetSound(1);
  }
  musicOn = prefs.getInt("MusicOn", 1);
  if (musicOn == 1)
    Play_Music();
  else
    Stop_Music();
  engine().application().sleepTimeout = sb::SleepTimeout::NeverSleep;
}

void SoundManager::onDestroy() {
  // Only the registered player clears the reference, so the end of a duplicate leaves the real one
  // in place.
  if (Instance.get() == this) Instance = {};
}

sb::AudioSource* SoundManager::source(std::string_view name) const {
  sb::Object* o = object().findChild(name);
  return o ? o->getComponent<sb::AudioSource>() : nullptr;
}

sb::AudioSource* SoundManager::music() const { return getComponent<sb::AudioSource>(); }

void SoundManager::Play_Sound(std::string_view name) {
  // A sound that is still playing is left alone, so this may be called repeatedly while a tool
  // works. playIfOn() has no such check.
  if (auto* s = source(name); s && soundOn == 1 && !s->isPlaying()) s->play();
}

void SoundManager::Stop_Sound(std::string_view name) {
  if (auto* s = source(name)) s->stop();
}

void SoundManager::playIfOn(std::string_view name) {
  if (auto* s = source(name); s && s->clip && soundOn == 1) s->play();
}

void SoundManager::playDelayedIfOn(std::string_view name, float delay) {
  if (auto* s = source(name); s && s->clip && soundOn == 1) s->playDelayed(delay);
}

void SoundManager::Play_ButtonClick() { playIfOn("ButtonClick"); }
void SoundManager::Play_PopUpShow(float delay) { playDelayedIfOn("PopUpShow", delay); }
void SoundManager::Play_PopUpHide(float delay) { playDelayedIfOn("PopUpHide", delay); }
void SoundManager::Play_Error() { playIfOn("Error"); }
void SoundManager::Play_TaskCompleted() { playIfOn("Correct"); }

void SoundManager::Play_Music() {
  auto* m = music();
  if (!m || musicOn != 1 || m->isPlaying()) return;
  m->setVolume(musicVolume_);
  m->play();
}

void SoundManager::Stop_Music() {
  // The fade starts only while the music switch is still on, so a caller turning music off must
  // call this before it clears musicOn.
  if (auto* m = music(); m && musicOn == 1) startCoroutine(FadeOut(m, kFadeStep, musicVolume_));
}

void SoundManager::Play_CarDrive() {
  if (auto* s = source("CarDrive"); s && soundOn == 1) {
    // Pitch and volume may still be changed from the last drive, so both are reset before the
    // sound is stopped and played again.
    s->setPitch(1);
    s->setVolume(1);
    s->stop();
    s->play();
  }
}

void SoundManager::Stop_CarDrive() {
  if (auto* s = source("CarDrive")) startCoroutine(FadeOut(s, kCarDriveFadeStep, s->volume()));
}

void SoundManager::SetCarDrivePitch(float pitch) {
  if (auto* s = source("CarDrive")) s->setPitch(pitch);
}

void SoundManager::SetSound(int on) {
  // Anything but 1 is stored as 0, and soundOn is read back from the store, so it ends as 0 or 1.
  // The preferences are not flushed here.
  engine().prefs().setInt("SoundOn", on == 1 ? 1 : 0);
  setMuted(on != 1);
  soundOn = engine().prefs().getInt("SoundOn", 1);
}

void SoundManager::MuteAllSounds() { setMuted(true); }
void SoundManager::UnmuteAllSounds() { setMuted(false); }

void SoundManager::setMuted(bool muted) {
  for (sb::Object* child : object().children())
    for (auto* s : child->getComponentsInChildren<sb::AudioSource>(true)) s->mute = muted;
}

sb::Co SoundManager::FadeOut(sb::AudioSource* s, float step, float restoreTo) {
  // The source lives under this object, so it outlives the fade.
  while (s->volume() > 0.05f) {
    // From volume 1, a step of 0.1 takes about ten frames and a step of 0.8 takes two: 1, 0.2, 0.
    // The pace follows frames, not seconds.
    s->setVolume(sb::moveTowards(s->volume(), 0.f, step));
    co_await sb::NextFrame{};
  }
  s->stop();
  // Restored only after the stop, so the return to full volume is not heard and the next play is
  // not silent.
  s->setVolume(restoreTo);
}
