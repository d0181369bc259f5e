// The audio service: master volume, source clocks, the voice list and temporary point sources.
#include "platform/audio/audio.h"

#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"

namespace sb {

// Holds the master volume and pause state along with a registry of sources, and turns the sources'
// state into a list of voices to mix. Sources join through add(); update() then advances their
// clocks once per frame and destroys temporary objects whose sound has ended. playingVoices()
// reads those same clocks and applies effectiveVolume() to each voice.
void Audio::setVolume(float v) { volume_ = std::isnan(v) ? 0.f : clamp01(v); }

void Audio::add(AudioSource& source) { sources_.emplace_back(source); }

AudioListener* Audio::listener() { return engine().findObjectOfType<AudioListener>(); }

std::vector<AudioSource*> Audio::sources() {
  // Drops references to sources that no longer exist; update() merely skips them.
  std::erase_if(sources_, [](const Ref<AudioSource>& r) { return !r; });
  std::vector<AudioSource*> out;
  for (const Ref<AudioSource>& r : sources_) out.push_back(r.get());
  return out;
}

float Audio::effectiveVolume(const AudioSource& s) const {
  if (s.mute || s.isPaused() || !s.isActiveAndEnabled()) return 0;
  if (paused_ && !s.ignoreListenerPause) return 0;
  return s.volume() * (s.ignoreListenerVolume ? 1.f : volume_);
}

std::vector<PlayingVoice> Audio::playingVoices() {
  std::vector<PlayingVoice> out;
  for (AudioSource* s : sources()) {
    // Paused sources drop out here through isPlaying(), while muted ones and those held by the
    // listener pause stay listed at volume 0.
    if (!s->isActiveAndEnabled() || !s->isPlaying()) continue;
    const float v = effectiveVolume(*s);
    const Vector3 at = s->transform().position();
    // A source waiting out its delay counts as playing but has no clip voice yet; its one-shots
    // are still listed.
    if (s->playing_ && s->delay_ <= 0 && s->clip)
      out.push_back({s, s->clip, s->time_, v, s->pitch(), s->loop, false, s->spatialBlend, at});
    for (const AudioSource::OneShot& o : s->oneShots_)
      out.push_back({s, o.clip, o.time, v * o.volumeScale, s->pitch(), false, true, s->spatialBlend, at});
  }
  return out;
}

void Audio::update(float dt) {
  const float unscaled = engine().time().unscaledDeltaTime();
  // Walks a copy, so changes to sources_ during the loop cannot disturb the iteration.
  snapshot_.assign(sources_.begin(), sources_.end());
  for (const Ref<AudioSource>& ref : snapshot_) {
    AudioSource* s = ref.get();
    if (!s || !s->isActiveAndEnabled()) continue;
    s->advance(unscaled, dt, paused_);
    // isPlaying() is false while paused, so without the isPaused() test a paused temporary sound
    // would be destroyed halfway.
    if (s->destroyWhenDone && !s->isPlaying() && !s->isPaused() && !s->object().destroyPending())
      engine().destroy(s->object());
  }
}

Object* playClipAtPoint(Engine& engine, std::shared_ptr<AudioClip> clip, Vector3 position, float volume) {
  if (!clip) {
    engine.log().warning("playClipAtPoint: no clip; nothing plays");
    return nullptr;
  }
  Object& o = engine.createObject("One shot audio");
  o.transform().setPosition(position);
  AudioSource& s = o.addComponent<AudioSource>();
  s.playOnAwake = false;
  s.clip = std::move(clip);
  s.setVolume(volume);
  s.spatialBlend = 1;
  s.destroyWhenDone = true;
  s.play();
  return &o;
}

}  // namespace sb
