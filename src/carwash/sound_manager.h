// The car wash's sound player: one object for the whole mini-game, its effects as named child sources and the
// music on its own object, so that the sound switch never touches the music.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace sb {
class AudioSource;
}

class SoundManager : public sb::Component {
  SB_COMPONENT(SoundManager)
 public:
  static inline sb::Ref<SoundManager> Instance;
  static inline int soundOn = 1;
  static inline int musicOn = 1;
  static inline bool forceTurnOff = false;

  /// volume units (0..1) taken off a fading effect each frame
  static constexpr float kFadeStep = 0.1f;
  /// volume units taken off the car's engine each frame when it stops
  static constexpr float kCarDriveFadeStep = 0.8f;

  void awake() override;
  void start() override;
  void onDestroy() override;

  /// An effect: the child of this object with that name ("WaterHose", "Compressor", "CarDrive", ...).
  sb::AudioSource* source(std::string_view name) const;
  /// The music, on this object itself.
  sb::AudioSource* music() const;

  void Play_Sound(std::string_view name);
  void Stop_Sound(std::string_view name);
  void Play_ButtonClick();
  void Play_PopUpShow(float delay);
  void Play_PopUpHide(float delay);
  void Play_Error();
  void Play_TaskCompleted();
  void Play_Music();
  void Stop_Music();
  void Play_CarDrive();
  void Stop_CarDrive();
  void SetCarDrivePitch(float pitch);
  void SetSound(int on);
  void MuteAllSounds();
  void UnmuteAllSounds();

  /// Both switches back to a fresh run (tests).
  static void ResetStatics() { soundOn = musicOn = 1, forceTurnOff = false; }

 private:
  void playIfOn(std::string_view name);
  void playDelayedIfOn(std::string_view name, float delay);
  void setMuted(bool muted);
  sb::Co FadeOut(sb::AudioSource* source, float step, float restoreTo);
  float musicVolume_ = 1;
  bool duplicate_ = false;
};
