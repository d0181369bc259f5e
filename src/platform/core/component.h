// Components: the behaviours attached to objects, with the whole lifecycle, sequences and calls by name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/coroutine.h"
#include "platform/core/handle.h"
#include "platform/core/operations.h"

namespace sb {

class Engine;
class Object;
class Transform;
class Log;
class Time;
class Input;
class Random;
class Collider;
class Collider2D;
struct Collision;
struct Collision2D;
struct PointerEventData;

namespace detail {
/// The per-frame handlers the engine dispatches from lists of the components whose class overrides them.
enum FrameHandler : std::uint8_t { kFixedUpdate, kUpdate, kLateUpdate, kFrameHandlers };
}  // namespace detail

/// A behaviour on an object. Override the handlers it needs; the engine calls them in lifecycle order:
/// awake, onEnable, start, then fixedUpdate / update / lateUpdate each frame, onDisable, onDestroy.
class Component : public Trackable {
 public:
  Component() = default;
  ~Component() override = default;

  virtual std::string_view typeName() const { return "Component"; }
  /// The operations reachable by name (buttons, messages, delayed calls); see SB_OPERATIONS.
  virtual const OperationTable* operations() const { return nullptr; }

  Object& object() const { return *object_; }
  Transform& transform() const;
  Engine& engine() const;
  Log& log() const;
  Time& time() const;
  Input& input() const;
  Random& random() const;

  bool enabled() const { return enabled_; }
  /// Disabling calls onDisable but leaves running sequences alone.
  void setEnabled(bool on);
  bool isActiveAndEnabled() const;

  // Lifecycle.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void fixedUpdate() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}

  // Physics events, delivered after the step (to disabled components too).
  virtual void onTriggerEnter(Collider& /*other*/) {}
  virtual void onTriggerStay(Collider& /*other*/) {}
  virtual void onTriggerExit(Collider& /*other*/) {}
  virtual void onCollisionEnter(const Collision& /*collision*/) {}
  virtual void onCollisionExit(const Collision& /*collision*/) {}
  virtual void onTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void onTriggerStay2D(Collider2D& /*other*/) {}
  virtual void onTriggerExit2D(Collider2D& /*other*/) {}
  virtual void onCollisionEnter2D(const Collision2D& /*collision*/) {}

  // Pointer events on UI elements and on objects with 2D colliders.
  virtual void onPointerDown(const PointerEventData& /*event*/) {}
  virtual void onPointerUp(const PointerEventData& /*event*/) {}
  virtual void onPointerClick(const PointerEventData& /*event*/) {}
  virtual void onPointerEnter(const PointerEventData& /*event*/) {}
  virtual void onPointerExit(const PointerEventData& /*event*/) {}
  virtual void onBeginDrag(const PointerEventData& /*event*/) {}
  virtual void onDrag(const PointerEventData& /*event*/) {}
  virtual void onEndDrag(const PointerEventData& /*event*/) {}

  /// The animator's inverse-kinematics pass, once per animated frame per layer that asks for it.
  virtual void onAnimatorIK(int /*layerIndex*/) {}
  /// A renderer of this object became visible to a camera / stopped being visible to every camera.
  virtual void onBecameVisible() {}
  virtual void onBecameInvisible() {}

  // Application events.
  virtual void onApplicationPause(bool /*paused*/) {}
  virtual void onApplicationFocus(bool /*focused*/) {}
  virtual void onApplicationQuit() {}

  // Timed sequences: they run while the object is active, and end when it is deactivated or destroyed.
  CoroutineHandle startCoroutine(Co co);
  void stopCoroutine(CoroutineHandle handle);
  void stopAllCoroutines();

  // Delayed and repeating calls of a declared operation, in scaled time; they go on while inactive.
  void invoke(std::string name, float delaySeconds);
  void invokeRepeating(std::string name, float delaySeconds, float periodSeconds);
  void cancelInvoke();
  void cancelInvoke(std::string_view name);
  bool isInvoking() const;
  bool isInvoking(std::string_view name) const;

  /// Calls a declared operation now; false (and a log line) when there is none by that name.
  bool call(std::string_view name, const Arg& arg = {});

  template <class T>
  T* getComponent() const;

  bool awoken() const { return awoken_; }
  bool started() const { return started_; }
  bool destroyed() const { return destroyPending_; }

 private:
  friend class Engine;
  friend class Object;
  friend class detail::CoroutineScheduler;
  Object* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;  // onEnable ran and onDisable has not
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyPending_ = false;
  int coroutines_ = 0;
  std::size_t listIndex_ = 0;  // place in the engine's update list
  std::uint8_t emptyHandlers_ = 0;  // bit per detail::FrameHandler this component's class leaves empty
};

namespace detail {
/// Whether T keeps the base's (empty) version of a handler: the member it names is then Component's own.
template <class T, class Member>
constexpr bool keepsBase(Member) {
  return std::is_same_v<Member, void (Component::*)()>;
}
/// Bits of the per-frame handlers T leaves empty; the engine calls those on none of T's components, which
/// spares a frame thousands of empty calls.
template <class T>
constexpr std::uint8_t emptyFrameHandlers() {
  return static_cast<std::uint8_t>((keepsBase<T>(&T::fixedUpdate) ? 1u << kFixedUpdate : 0u) |
                                   (keepsBase<T>(&T::update) ? 1u << kUpdate : 0u) |
                                   (keepsBase<T>(&T::lateUpdate) ? 1u << kLateUpdate : 0u));
}
/// Whether T has its own onBecameVisible or onBecameInvisible.
template <class T>
constexpr bool hearsVisibility() {
  return !keepsBase<T>(&T::onBecameVisible) || !keepsBase<T>(&T::onBecameInvisible);
}
}  // namespace detail

/// Runs `fn` and contains anything it throws: the engine logs it with the component and handler.
template <class F>
bool guarded(Component& c, std::string_view handler, F&& fn);
void logHandlerException(Component& c, std::string_view handler, std::exception_ptr error);

template <class F>
bool guarded(Component& c, std::string_view handler, F&& fn) {
  try {
    fn();
    return true;
  } catch (...) {
    logHandlerException(c, handler, std::current_exception());
    return false;
  }
}

}  // namespace sb
