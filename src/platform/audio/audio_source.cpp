// Audio source playback clocks.
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio.h"
#include "platform/core/engine.h"

namespace sb {

// Keeps the playback clocks of one source. awake() registers it with Audio, whose update calls
// advance(); play, pause and stop only change the flags and times that advance() works from. The
// clip and each one-shot have their own clock but share pitch and pause. Disabling rewinds the
// clip and drops the one-shots, so enabling starts afresh, if playOnAwake is set, rather than
// resuming.
void AudioSource::setVolume(float v) { volume_ = std::isnan(v) ? 0.f : clamp01(v); }
void AudioSource::setPitch(float p) { pitch_ = std::isnan(p) ? 1.f : clamp(p, -3.f, 3.f); }

void AudioSource::awake() { engine().service<Audio>().add(*this); }

void AudioSource::onEnable() {
  if (playOnAwake && clip) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::play() {
  if (!clip) {
    if (!warnedNoClip_)
      log().warning("AudioSource on '" + object().name() + "': play() without a clip; nothing plays");
    warnedNoClip_ = true;
    return;
  }
  playing_ = true;
  paused_ = false;
  time_ = 0;
  delay_ = 0;
}

void AudioSource::playDelayed(float delaySeconds) {
  play();
  // Set after play(), which resets the delay to 0 and leaves playing_ unset on an idle source
  // without a clip.
  if (playing_) delay_ = std::max(delaySeconds, 0.f);
}

void AudioSource::stop() {
  playing_ = false;
  paused_ = false;
  time_ = 0;
  delay_ = 0;
  oneShots_.clear();
}

void AudioSource::pause() {
  // An idle source does not become paused; otherwise a one-shot added later would be held until
  // unPause() or play().
  if (playing_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::unPause() { paused_ = false; }

void AudioSource::playOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
  if (!oneShot) {
    log().warning("AudioSource on '" + object().name() + "': playOneShot() without a clip; nothing plays");
    return;
  }
  oneShots_.push_back({std::move(oneShot), std::max(volumeScale, 0.f), 0});
}

bool AudioSource::isPlaying() const { return (playing_ || !oneShots_.empty()) && !paused_; }

void AudioSource::setTime(float seconds) {
  float length = clip ? clip->length : 0.f;
  time_ = clamp(std::isnan(seconds) ? 0.f : seconds, 0.f, length);
}

void AudioSource::advance(float unscaledDt, float scaledDt, bool listenerPaused) {
  if (paused_ || (listenerPaused && !ignoreListenerPause)) return;
  float dt = useScaledTime ? scaledDt : unscaledDt;
  if (dt <= 0) return;
  const float speed = std::fabs(pitch_);
  if (playing_) {
    float left = dt;
    // The delay runs at real speed, not at pitch. With 0.1 left and a step of 0.25, the clip gets
    // the remaining 0.15 times the speed.
    if (delay_ > 0) {
      float used = std::min(delay_, left);
      delay_ -= used, left -= used;
    }
    if (left > 0) {
      float length = clip ? clip->length : 0.f;
      time_ += left * speed;
      // Handled apart because fmod with a length of 0 gives NaN. A looping source stays playing at
      // time 0.
      if (length <= 0) {
        if (!loop) playing_ = false;
        time_ = 0;
      } else if (time_ >= length) {
        // Keeps the overshoot so loops do not drift: 2.3 in a 2 s clip becomes 0.3, even if one
        // step spans several loops.
        if (loop) time_ = std::fmod(time_, length);
        else playing_ = false, time_ = 0;
      }
    }
  }
  // One-shots take the whole step, since the delay holds back only the clip.
  for (OneShot& s : oneShots_) s.time += dt * speed;
  std::erase_if(oneShots_, [](const OneShot& s) { return !s.clip || s.time >= s.clip->length; });
}

}  // namespace sb
