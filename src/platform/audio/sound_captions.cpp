// SoundCaptions: a start is a source going from silent to playing, or a new one-shot on it.
#include "platform/audio/sound_captions.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/ui/accessibility.h"
#include "platform/ui/text.h"

namespace sb {

void SoundCaptions::watch(AudioSource& source, std::string caption) {
  // Seeding with the source's present state means a sound already under way is not taken for a new
  // start on the next update.
  watched_.push_back(
      {Ref<AudioSource>(source), std::move(caption), source.isPlaying(), source.oneShots().size()});
}

void SoundCaptions::start() {
  if (Text* t = line.get()) t->text.clear();
  if (Object* b = box.get()) b->setActive(false);
}

void SoundCaptions::show(const std::string& caption, float seconds) {
  // With the default hold of 2, a 0.3 s clip stays up 2 s and a 5 s clip 5 s; a looping source
  // passes 0 on later frames, so its caption outlasts it by holdSeconds.
  const double until = time().unscaledTime() + std::max(seconds, holdSeconds);
  // Dropping an equal caption first renews its expiry and moves it to the back, keeping the front
  // the oldest for the trim below.
  std::erase_if(shown_, [&](const Shown& s) { return s.caption == caption; });
  shown_.push_back({caption, until});
  while (static_cast<int>(shown_.size()) > std::max(maxShown, 1)) shown_.erase(shown_.begin());
}

void SoundCaptions::update() {
  const bool on = accessibilityOn(engine(), kSubtitlesKey);
  for (Watched& w : watched_) {
    const AudioSource* s = w.source.get();
    if (!s) continue;
    const bool playing = s->isPlaying();
    const std::size_t shots = s->oneShots().size();
    const bool started = (playing && !w.wasPlaying) || shots > w.shots;
    // Recorded even while captions are off, so switching them on does not announce one-shots that
    // began earlier.
    w.wasPlaying = playing;
    w.shots = shots;
    // A looping sound (the indicators' relay) keeps its caption up for as long as it plays.
    if (on && (started || (playing && s->loop))) show(w.caption, started && s->clip ? s->clip->length : 0.f);
  }
  const double now = time().unscaledTime();
  std::erase_if(shown_, [&](const Shown& s) { return s.until <= now || !on; });
  std::string text;
  for (const Shown& s : shown_) text += (text.empty() ? "" : "   ") + s.caption;
  if (Text* t = line.get()) t->text = text;
  // Touches the box only when its visibility has to change.
  if (Object* b = box.get(); b && b->activeSelf() != !text.empty()) b->setActive(!text.empty());
}

}  // namespace sb
