// Tween timing, easing and application to transforms.
#include "platform/anim/tween.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/core/engine.h"

namespace sb {
namespace {

/// Seconds of slack at the end: float frame times summing to just under the duration still finish.
constexpr double kFinishSlack = 1e-4;
/// Overshoot of the out-back curve (about 10 %).
constexpr float kBackOvershoot = 1.70158f;

}  // namespace

// The input is clamped to 0..1, but the result may pass 1 on the way for OutBack, so callers must
// interpolate unclamped to keep the overshoot.
float evaluateEase(Ease ease, float t) {
  t = clamp01(t);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    // Two half parabolas that meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 1 - 0.5 * 0.5 /
    // 2 = 0.875.
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - (2 - 2 * t) * (2 - 2 * t) / 2;
    case Ease::OutBack: {
      // u runs from -1 to 0, so the curve begins at 1 - 2.70158 + 1.70158 = 0 and ends at 1. At t
      // = 0.5 it is already past the target, at about 1.088.
      float u = t - 1;
      return 1 + (kBackOvershoot + 1) * u * u * u + kBackOvershoot * u * u;
    }
  }
  return t;
}

// ---- handle ------------------------------------------------------------------------------------

TweenHandle& TweenHandle::setEase(Ease ease) {
  // The entry is looked up by id on each call, because entries move when the list grows or is
  // cleaned up; a stored pointer would go stale.
  if (owner_)
    if (auto* e = owner_->find(id_)) e->ease = ease;
  return *this;
}

// Ignored once the tween has begun, since its start value is then already taken. Negative delays
// become 0.
TweenHandle& TweenHandle::setDelay(float seconds) {
  if (owner_)
    if (auto* e = owner_->find(id_); e && !e->started) e->delay = std::max(seconds, 0.f);
  return *this;
}

// Holds one callback per tween; a second call replaces the first.
TweenHandle& TweenHandle::onComplete(std::function<void()> fn) {
  if (owner_)
    if (auto* e = owner_->find(id_)) e->onComplete = std::move(fn);
  return *this;
}

TweenHandle& TweenHandle::setUnscaledTime(bool on) {
  if (owner_)
    if (auto* e = owner_->find(id_)) e->unscaled = on;
  return *this;
}

// False from the moment the tween is marked dead, even though its entry stays in the list until
// the end of the next cleanup.
bool TweenHandle::isActive() const { return owner_ && owner_->find(id_); }

// Only marks the entry. update() erases it after its loop, so a kill from inside a callback does
// not shift the entries being walked.
void TweenHandle::kill() {
  if (owner_)
    if (auto* e = owner_->find(id_)) e->dead = true;
}

// ---- service -----------------------------------------------------------------------------------

Tween::Channel Tween::channelOf(Kind k) {
  // World and local variants share a channel because they write the same part of the transform: a
  // moveLocalTo replaces a running moveTo instead of fighting it each frame.
  switch (k) {
    case Kind::Move:
    case Kind::MoveLocal: return Channel::Position;
    case Kind::Rotate:
    case Kind::RotateLocal:
    case Kind::RotateEuler: return Channel::Rotation;
    case Kind::Scale: return Channel::Scale;
    case Kind::Value: return Channel::Value;
  }
  return Channel::Value;
}

// Skips dead entries, so a handle to an ended tween finds nothing. The pointer holds only until
// entries_ next changes.
Tween::Entry* Tween::find(std::uint64_t id) {
  for (Entry& e : entries_)
    if (e.id == id && !e.dead) return &e;
  return nullptr;
}

TweenHandle Tween::start(Object& object, Kind kind, float duration, Entry e) {
  const Channel channel = channelOf(kind);
  // Value tweens have no transform part to compete for, so several can run side by side on one
  // owner.
  if (channel != Channel::Value)
    for (Entry& old : entries_)
      if (!old.dead && old.target.get() == &object && channelOf(old.kind) == channel) old.dead = true;
  e.id = nextId_++;
  e.target = Ref<Object>(&object);
  e.kind = kind;
  // NaN and negative durations become 0; such a tween reaches its target on the first step after
  // its delay.
  e.duration = std::isnan(duration) ? 0.0 : std::max(duration, 0.f);
  entries_.push_back(std::move(e));
  return {this, entries_.back().id};
}

TweenHandle Tween::moveTo(Object& o, Vector3 target, float d) {
  Entry e;
  e.toV = target;
  return start(o, Kind::Move, d, std::move(e));
}

TweenHandle Tween::moveLocalTo(Object& o, Vector3 target, float d) {
  Entry e;
  e.toV = target;
  return start(o, Kind::MoveLocal, d, std::move(e));
}

TweenHandle Tween::rotateTo(Object& o, Quaternion target, float d) {
  Entry e;
  // Normalized once here, as this value is both the slerp end point and the rotation written on
  // the last step.
  e.toQ = target.normalized();
  return start(o, Kind::Rotate, d, std::move(e));
}

TweenHandle Tween::rotateLocalTo(Object& o, Quaternion target, float d) {
  Entry e;
  e.toQ = target.normalized();
  return start(o, Kind::RotateLocal, d, std::move(e));
}

TweenHandle Tween::rotateTo(Object& o, Vector3 euler, float d) {
  Entry e;
  // Kept as angles, not turned into a quaternion, so that apply() can turn each axis on its own.
  e.toV = euler;
  return start(o, Kind::RotateEuler, d, std::move(e));
}

TweenHandle Tween::scaleTo(Object& o, Vector3 target, float d) {
  Entry e;
  e.toV = target;
  return start(o, Kind::Scale, d, std::move(e));
}

TweenHandle Tween::valueTo(Object& owner, float from, float to, float d, std::function<void(float)> onUpdate) {
  Entry e;
  e.fromF = from, e.toF = to;
  e.onUpdate = std::move(onUpdate);
  return start(owner, Kind::Value, d, std::move(e));
}

// Value tweens owned by the object end too, since the owner is stored as their target.
void Tween::kill(const Object& object) {
  for (Entry& e : entries_)
    if (e.target.get() == &object) e.dead = true;
}

bool Tween::isTweening(const Object& object) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return !e.dead && e.target.get() == &object; });
}

int Tween::activeCount() const {
  // Also tests the target, so a tween whose object is gone is not counted even before update()
  // marks it dead.
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead && e.target; }));
}

// Called by update() on the first step after the delay, so the tween leaves from wherever the
// object is by then. Value tweens need nothing here: valueTo() has already stored their start.
void Tween::begin(Entry& e, Object& o) {
  Transform& t = o.transform();
  switch (e.kind) {
    case Kind::Move: e.fromV = t.position(); break;
    case Kind::MoveLocal: e.fromV = t.localPosition(); break;
    case Kind::Rotate: e.fromQ = t.rotation(); break;
    case Kind::RotateLocal: e.fromQ = t.localRotation(); break;
    case Kind::RotateEuler: e.fromV = t.eulerAngles(); break;
    case Kind::Scale: e.fromV = t.localScale(); break;
    case Kind::Value: break;
  }
  e.started = true;
}

void Tween::apply(Entry& e, Object& o, float k) {
  Transform& t = o.transform();
  // update() passes exactly 1 on the last step; the stored target is then written as it is, free
  // of interpolation rounding.
  const bool end = k == 1.f;
  switch (e.kind) {
    case Kind::Move: t.setPosition(end ? e.toV : lerpUnclamped(e.fromV, e.toV, k)); break;
    case Kind::MoveLocal: t.setLocalPosition(end ? e.toV : lerpUnclamped(e.fromV, e.toV, k)); break;
    case Kind::Rotate: t.setRotation(end ? e.toQ : slerpUnclamped(e.fromQ, e.toQ, k)); break;
    case Kind::RotateLocal: t.setLocalRotation(end ? e.toQ : slerpUnclamped(e.fromQ, e.toQ, k)); break;
    case Kind::RotateEuler: {
      Vector3 a = e.fromV, b = e.toV;
      // Adding a share of the signed shortest difference avoids the long way round: from 350 to 10
      // the difference is 20, so halfway is 360, not 180.
      Vector3 now{a.x + deltaAngle(a.x, b.x) * k, a.y + deltaAngle(a.y, b.y) * k, a.z + deltaAngle(a.z, b.z) * k};
      t.setRotation(Quaternion::euler(end ? b : now));
      break;
    }
    case Kind::Scale: t.setLocalScale(end ? e.toV : lerpUnclamped(e.fromV, e.toV, k)); break;
    case Kind::Value:
      // A value tween without a callback still runs its time and completes.
      if (e.onUpdate) e.onUpdate(end ? e.toF : lerpUnclamped(e.fromF, e.toF, k));
      break;
  }
}

void Tween::update(float dt) {
  const float unscaled = engine().time().unscaledDeltaTime();
  // Completion calls may start tweens (appended, run from next frame) or kill them; index, don't hold.
  const std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (entries_[i].dead) continue;
    Object* o = entries_[i].target.get();
    if (!o) {
      entries_[i].dead = true;
      continue;
    }
    // The time base is chosen per tween and per frame, so setUnscaledTime() also works on a
    // running tween.
    double step = entries_[i].unscaled ? unscaled : dt;
    if (entries_[i].delay > 0) {
      entries_[i].delay -= step;
      if (entries_[i].delay > 0) continue;
      // The part of the frame left after the delay goes to the tween: a delay of 0.1 with a step
      // of 0.25 leaves -0.15, so the tween advances 0.15 in this same frame.
      step = -entries_[i].delay;
      entries_[i].delay = 0;
    }
    if (!entries_[i].started) begin(entries_[i], *o);
    entries_[i].elapsed += step;
    // With a duration of 1, an elapsed time of 0.99995 already counts as done. A zero duration is
    // done at once, so the division below is not reached with 0.
    const bool done = entries_[i].elapsed + kFinishSlack >= entries_[i].duration;
    const float t = done ? 1.f : static_cast<float>(entries_[i].elapsed / entries_[i].duration);
    const float k = done ? 1.f : evaluateEase(entries_[i].ease, t);
    // An exception is logged and costs only this step: the tween goes on next frame, or completes
    // if this was the last one.
    try {
      apply(entries_[i], *o, k);
    } catch (const std::exception& ex) {
      engine().log().error(std::string("Tween: update call threw: ") + ex.what());
    } catch (...) {
      engine().log().error("Tween: update call threw");
    }
    // Checked again because the update callback may have killed this tween, in which case its
    // completion call must not run.
    if (!done || entries_[i].dead) continue;
    // Marked dead before the completion call, so its handle already reads as inactive inside the
    // callback.
    entries_[i].dead = true;
    // Moved to a local because the callback may start tweens, and growing entries_ would move the
    // function while it runs.
    std::function<void()> fn = std::move(entries_[i].onComplete);
    if (!fn) continue;
    try {
      fn();
    } catch (const std::exception& ex) {
      engine().log().error(std::string("Tween: onComplete threw: ") + ex.what());
    } catch (...) {
      engine().log().error("Tween: onComplete threw");
    }
  }
  // The one place entries are removed; everything else only marks them, which keeps the indexes in
  // the loop above valid.
  std::erase_if(entries_, [](const Entry& e) { return e.dead; });
}

}  // namespace sb
