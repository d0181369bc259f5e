// The car wash's sound player: named looping sources under one object, and the clicks and car sounds.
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

  void awake() override;
  void onDestroy() override;

  /// The source is the child of this object with that name ("WaterHose", "Compressor", "CarDrive", ...).
  sb::AudioSource* source(std::string_view name) const;
  void Play_Sound(std::string_view name);
  void Stop_Sound(std::string_view name);
  void Play_ButtonClick();
  void Play_TaskCompleted();
  void Play_CarDrive();
  void Stop_CarDrive();
  void SetCarDrivePitch(float pitch);
};
