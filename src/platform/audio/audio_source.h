// Audio sources: a clip played on an object, with volume, pitch, looping, muting, delays and one-shots.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"

namespace sb {

/// A sound on one object. Playback time runs on unscaled time unless useScaledTime says otherwise, and
/// at pitch times real speed; a clip that is not looping stops at its end.
class AudioSource : public Component {
  SB_COMPONENT(AudioSource)
 public:
  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = true;     ///< plays whenever the component is enabled
  /// 0 plays flat (2D), 1 fully positioned at the object (3D).
  float spatialBlend = 0;
  float minDistance = 1;       ///< units; full volume within
  float maxDistance = 500;     ///< units; quietest beyond
  bool ignoreListenerVolume = false;
  bool ignoreListenerPause = false;
  /// Follows the time scale (a slowed game slows the sound's clock) instead of real time.
  bool useScaledTime = false;
  /// Destroys the object when the sound ends (temporary sources from playClipAtPoint).
  bool destroyWhenDone = false;

  float volume() const { return volume_; }
  /// Clamped to [0, 1].
  void setVolume(float v);
  float pitch() const { return pitch_; }
  /// Clamped to [-3, 3]; the clip's clock runs at |pitch|.
  void setPitch(float p);

  /// From the start (a playing clip restarts); a missing clip logs once and plays nothing.
  void play();
  /// Starts after delaySeconds (of the source's clock).
  void playDelayed(float delaySeconds);
  void stop();
  void pause();
  void unPause();
  /// The clip once more, alongside whatever plays, at volume × volumeScale; not looped, not stopped by play().
  void playOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);

  /// Playing (the clip or a one-shot), or waiting out a delay, and not paused.
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  /// Seconds into the clip.
  float time() const { return time_; }
  /// Clamped to the clip's length.
  void setTime(float seconds);

  struct OneShot {
    std::shared_ptr<AudioClip> clip;
    float volumeScale = 1;
    float time = 0;  ///< seconds into the clip
  };
  const std::vector<OneShot>& oneShots() const { return oneShots_; }

  /// Advances the clocks; Audio calls it once per frame for sources that are active and enabled.
  void advance(float unscaledDt, float scaledDt, bool listenerPaused);

  void awake() override;
  void onEnable() override;
  void onDisable() override;

 private:
  friend class Audio;
  float volume_ = 1;
  float pitch_ = 1;
  bool playing_ = false;
  bool paused_ = false;
  float delay_ = 0;
  float time_ = 0;
  bool warnedNoClip_ = false;
  std::vector<OneShot> oneShots_;
};

/// Marks where the sound is heard from (one per scene, on the camera as a rule).
class AudioListener : public Component {
  SB_COMPONENT(AudioListener)
};

}  // namespace sb
