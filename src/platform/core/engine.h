// The engine: owns objects, scenes, clocks, input, log, random and services, and runs the frame loop.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/application.h"
#include "platform/core/coroutine.h"
#include "platform/core/input.h"
#include "platform/core/invoke.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/service.h"
#include "platform/core/time.h"

namespace sb {

class Prefs;

namespace detail {
std::size_t nextServiceSlot();
/// A small number per service type, the same in every engine: where an engine keeps that type's service.
template <class T>
std::size_t serviceSlot() {
  static const std::size_t slot = nextServiceSlot();
  return slot;
}
}  // namespace detail

struct EngineDef {
  TimeDef time;
  std::uint64_t seed = 0x5eed;
  /// Where prefs.json and the other saved files live; empty keeps the store in memory only.
  std::filesystem::path dataFolder;
  /// Pixels; UI layouts scale with it.
  float screenWidth = 1280, screenHeight = 720;
};

/// A function that builds an object (and its children) for `instantiate`.
using Prefab = std::function<Object&(Engine&)>;

class Engine {
 public:
  explicit Engine(EngineDef def = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// One frame: input, fixed steps, starts, update, sequences and calls, late update, draw, end of frame.
  void tick(double realDeltaSeconds);
  /// Called by tick between late update and the end of the frame (the window draws here).
  std::function<void()> onDraw;

  Time& time() { return time_; }
  Log& log() { return log_; }
  Random& random() { return random_; }
  Input& input() { return input_; }
  SceneManager& scenes() { return scenes_; }
  Application& application() { return application_; }
  Prefs& prefs() { return *prefs_; }
  detail::CoroutineScheduler& coroutines() { return coroutines_; }
  detail::InvokeScheduler& invokes() { return invokes_; }
  float screenWidth() const { return screenWidth_; }
  float screenHeight() const { return screenHeight_; }
  void setScreenSize(float width, float height) { screenWidth_ = width, screenHeight_ = height; }

  /// Creates an object in the active scene (or the loading one). Its components wake at once unless
  /// a build is running, in which case they wake when the build ends, with their fields set.
  Object& createObject(std::string name = "Object", Object* parent = nullptr);
  /// Builds `prefab` as one unit (components wake after it is built), then places it.
  Object& instantiate(const Prefab& prefab, Object* parent = nullptr);
  Object& instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, Object* parent = nullptr);
  /// Runs `fn` as one build: objects it creates wake when it returns.
  void build(const std::function<void()>& fn);

  /// Deferred to the end of the frame (or after `delaySeconds` of scaled time); children go too.
  void destroy(Object& object, float delaySeconds = 0);
  void destroy(Component& component);
  /// Destroys now. Not from inside the object's own handlers.
  void destroyImmediate(Object& object);
  /// Marks a root object to survive scene loads.
  void dontDestroyOnLoad(Object& object);

  /// Finds an active object by name, or by path "A/B/C" (A anywhere, "/A/B" from a root).
  Object* find(std::string_view path) const;
  Object* findWithTag(std::string_view tag) const;
  std::vector<Object*> findObjectsWithTag(std::string_view tag) const;
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const {
    for (const auto& o : objects_)
      if (o && !o->destroyPending_ && (includeInactive || o->activeInHierarchy_))
        if (T* t = o->getComponent<T>(); t && (includeInactive || t->enabled())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const auto& o : objects_)
      if (o && !o->destroyPending_ && (includeInactive || o->activeInHierarchy_))
        for (T* t : o->getComponents<T>())
          if (includeInactive || t->enabled()) out.push_back(t);
    return out;
  }
  /// Every live object, in creation order (the renderer and the save inspector walk this).
  template <class F>
  void forEachObject(F&& fn) const {
    for (const auto& o : objects_)
      if (o && !o->destroyPending_) fn(*o);
  }
  std::size_t objectCount() const { return liveObjects_; }

  /// The per-engine subsystem of type T, created on first use.
  template <class T>
  T& service() {
    // Components ask for services every frame: a slot per type is found without hashing anything.
    const std::size_t slot = detail::serviceSlot<T>();
    if (slot < serviceBySlot_.size() && serviceBySlot_[slot]) return static_cast<T&>(*serviceBySlot_[slot]);
    auto owned = std::make_unique<T>(*this);
    T& s = *owned;
    services_.push_back(std::move(owned));
    if (slot >= serviceBySlot_.size()) serviceBySlot_.resize(slot + 1, nullptr);
    serviceBySlot_[slot] = &s;
    return s;
  }
  template <class T>
  T* findService() const {
    const std::size_t slot = detail::serviceSlot<T>();
    return slot < serviceBySlot_.size() ? static_cast<T*>(serviceBySlot_[slot]) : nullptr;
  }

  /// Focus and pause from the window; handed to every active component.
  void setApplicationFocus(bool focused);
  void setApplicationPause(bool paused);
  /// Orderly quit: onApplicationQuit to all, then the store is flushed.
  void shutdown();

 private:
  friend class Object;
  friend class Component;
  friend class SceneManager;

  void registerComponent(Component& c);
  void wake(Object& o);  // awake + enable of a newly active object's components
  void enableComponent(Component& c);
  void disableComponent(Component& c);
  void startPending();
  void runDestroyQueue();
  void destroyNow(Object& o);
  void destroyComponentNow(Component& c);
  void forgetComponent(Component& c);
  void flushWakes();
  void unloadScene(Scene& scene);
  void compact();
  void joinDispatch(Component& c);
  void leaveDispatch(Component& c);
  template <class F>
  void dispatch(detail::FrameHandler h, std::string_view name, F&& call);

  EngineDef def_;
  Time time_;
  Log log_;
  Random random_;
  Input input_;
  Application application_;
  std::unique_ptr<Prefs> prefs_;
  detail::CoroutineScheduler coroutines_;
  detail::InvokeScheduler invokes_;
  SceneManager scenes_;
  float screenWidth_, screenHeight_;

  std::vector<std::unique_ptr<Object>> objects_;
  std::size_t liveObjects_ = 0;
  std::vector<Component*> components_;  // creation order; null where destroyed
  // Per frame handler, the enabled components (onEnable ran, onDisable not yet) whose class overrides it,
  // ordered by their place in components_. Enabling inserts, disabling removes; compaction keeps the order.
  // Each change bumps the handler's version, so a pass under way finds its place again.
  std::vector<Component*> dispatch_[detail::kFrameHandlers];
  std::uint64_t dispatchVersion_[detail::kFrameHandlers] = {};
  std::vector<Ref<Component>> startQueue_;
  std::vector<Ref<Object>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  struct DelayedDestroy {
    Ref<Object> object;
    double at;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<Ref<Object>> wakeQueue_;
  int buildDepth_ = 0;
  Scene* buildScene_ = nullptr;
  bool inFrame_ = false;
  bool needsCompaction_ = false;

  std::vector<std::unique_ptr<Service>> services_;
  std::vector<Service*> serviceBySlot_;  // by detail::serviceSlot; null where this engine has none
};

}  // namespace sb
