// The audio service: listener volume and pause, the live sources, what the window mixes, clips at a point.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/handle.h"
#include "platform/core/service.h"
#include "platform/math/vector.h"

namespace sb {

class AudioSource;
class AudioListener;
class Object;

/// One sound to mix this frame.
struct PlayingVoice {
  Ref<AudioSource> source;
  std::shared_ptr<AudioClip> clip;
  float time = 0;             ///< seconds into the clip
  float effectiveVolume = 0;  ///< source × listener; 0 when muted or paused
  float pitch = 1;
  bool loop = false;
  bool oneShot = false;
  float spatialBlend = 0;
  Vector3 position;           ///< world position of the source
};

/// Global listener state (the master volume) and the registry of sources.
class Audio : public Service {
 public:
  explicit Audio(Engine& engine) : Service(engine) {}

  float volume() const { return volume_; }
  /// The master volume, clamped to [0, 1].
  void setVolume(float v);
  bool paused() const { return paused_; }
  /// Pauses every source except those that ignore the listener pause.
  void setPaused(bool p) { paused_ = p; }

  void add(AudioSource& source);
  /// The first enabled listener on an active object, or null.
  AudioListener* listener();
  std::vector<AudioSource*> sources();

  /// What the window plays now, with volumes after the listener's.
  std::vector<PlayingVoice> playingVoices();
  /// The volume a source is heard at: its volume × the master volume; 0 when muted, paused or silent.
  float effectiveVolume(const AudioSource& source) const;

  void update(float dt) override;

 private:
  float volume_ = 1;
  bool paused_ = false;
  std::vector<Ref<AudioSource>> sources_;
  std::vector<Ref<AudioSource>> snapshot_;  // reused by update, so a frame allocates nothing
};

/// Plays clip once at a point from a temporary object ("One shot audio") that destroys itself when the
/// clip ends; returns the object, or null for a missing clip (logged).
Object* playClipAtPoint(Engine& engine, std::shared_ptr<AudioClip> clip, Vector3 position, float volume = 1);

}  // namespace sb
