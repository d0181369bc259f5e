// Legacy clip playback.
#include "platform/anim/animation.h"

#include <algorithm>

#include "platform/anim/animator.h"
#include "platform/core/engine.h"

namespace sb {

// Keeps the clock of one named clip: play() checks the name through find() and restarts the time,
// and the Animators service, joined in awake(), drives advance(). Only the name is stored, so the
// clip is looked up again on each use and playback ends if it has left the list.
const AnimationClipDef* Animation::find(std::string_view name) const {
  for (const AnimationClipDef& c : clips)
    if (c.name == name) return &c;
  return nullptr;
}

bool Animation::play(std::string_view name) {
  if (!find(name)) {
    if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
      warned_.emplace_back(name);
      log().warning("Animation on '" + object().name() + "': no clip '" + std::string(name) + "'");
    }
    return false;
  }
  current_ = std::string(name);
  time_ = 0;
  playing_ = true;
  return true;
}

void Animation::stop() {
  playing_ = false;
  time_ = 0;
}

float Animation::normalizedTime() const {
  const AnimationClipDef* c = find(current_);
  return c && c->length > 0 ? time_ / c->length : 0.f;
}

void Animation::advance(float dt) {
  if (!playing_) return;
  const AnimationClipDef* c = find(current_);
  if (!c) {
    playing_ = false;
    return;
  }
  time_ += dt * speed;
  // Holding the time at the length makes normalizedTime() read 1 after the end of a clip with
  // positive length.
  if (!c->loop && time_ >= c->length) playing_ = false, time_ = c->length;
}

void Animation::awake() { engine().service<Animators>().add(*this); }

void Animation::onEnable() {
  if (playAutomatically && !clips.empty()) play();
}

}  // namespace sb
