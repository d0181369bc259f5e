// Tweens: move, turn and scale objects to a target over a duration, with easing, delay and completion calls.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/service.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector.h"

namespace sb {

class Object;
class Tween;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutBack };

/// The eased fraction for t in [0, 1]; 0 at 0 and exactly 1 at 1 for every curve.
float evaluateEase(Ease ease, float t);

/// Refers to one tween for chaining options; does nothing once the tween has ended. Valid while its engine is.
class TweenHandle {
 public:
  TweenHandle() = default;
  TweenHandle(Tween* owner, std::uint64_t id) : owner_(owner), id_(id) {}

  TweenHandle& setEase(Ease ease);
  /// Seconds before it begins; the start value is taken when it begins.
  TweenHandle& setDelay(float seconds);
  /// Runs once, when the target is reached (not when killed, replaced or when the object is gone).
  TweenHandle& onComplete(std::function<void()> fn);
  /// Runs on unscaled time (goes on while the game is paused).
  TweenHandle& setUnscaledTime(bool on = true);
  bool isActive() const;
  void kill();
  std::uint64_t id() const { return id_; }

 private:
  Tween* owner_ = nullptr;
  std::uint64_t id_ = 0;
};

/// Runs every tween once per frame after the update handlers and due sequences, on scaled time by default.
/// A new move, rotation or scale tween on an object replaces the one of the same kind already running there.
class Tween : public Service {
 public:
  explicit Tween(Engine& engine) : Service(engine) {}

  TweenHandle moveTo(Object& object, Vector3 worldTarget, float durationSeconds);
  TweenHandle moveLocalTo(Object& object, Vector3 localTarget, float durationSeconds);
  /// Along the shorter arc.
  TweenHandle rotateTo(Object& object, Quaternion worldTarget, float durationSeconds);
  TweenHandle rotateLocalTo(Object& object, Quaternion localTarget, float durationSeconds);
  /// World Euler angles in degrees, each angle turning the shorter way.
  TweenHandle rotateTo(Object& object, Vector3 worldEulerTarget, float durationSeconds);
  TweenHandle scaleTo(Object& object, Vector3 localScaleTarget, float durationSeconds);
  /// A number from `from` to `to` handed to onUpdate each frame; ends with its owner object.
  TweenHandle valueTo(Object& owner, float from, float to, float durationSeconds, std::function<void(float)> onUpdate);

  /// Ends the object's tweens where they are, without completion calls.
  void kill(const Object& object);
  bool isTweening(const Object& object) const;
  int activeCount() const;

  void update(float dt) override;

 private:
  friend class TweenHandle;
  enum class Kind { Move, MoveLocal, Rotate, RotateLocal, RotateEuler, Scale, Value };
  enum class Channel { Position, Rotation, Scale, Value };
  struct Entry {
    std::uint64_t id = 0;
    Ref<Object> target;
    Kind kind = Kind::Move;
    Vector3 fromV, toV;
    Quaternion fromQ, toQ;
    float fromF = 0, toF = 0;
    double duration = 0, elapsed = 0, delay = 0;
    Ease ease = Ease::Linear;
    bool unscaled = false, started = false, dead = false;
    std::function<void()> onComplete;
    std::function<void(float)> onUpdate;
  };
  static Channel channelOf(Kind k);
  TweenHandle start(Object& object, Kind kind, float duration, Entry e);
  Entry* find(std::uint64_t id);
  void begin(Entry& e, Object& o);
  void apply(Entry& e, Object& o, float k);

  std::vector<Entry> entries_;
  std::uint64_t nextId_ = 1;
};

}  // namespace sb
