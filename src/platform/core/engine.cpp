// The frame loop and the object lifecycle: waking, starting, updating and deferred destruction.
#include "platform/core/engine.h"

#include <algorithm>

#include "platform/store/prefs.h"

namespace sb {

// Runs the life of objects and their components. Creation registers a component and wakes it, or
// queues it while a build is open; enabling puts it in the per-frame lists and the start queue,
// and tick walks those lists in creation order. Destruction requests wait in queues that tick
// empties after drawing, leaving null entries that compact closes at the very end. The walks share
// components_ and the place each component holds in it, so they go by index and tolerate nulls and
// growth. Calls into components are wrapped in guarded, so a throwing handler is logged and the
// rest continue.
Engine::Engine(EngineDef def)
    : def_(def),
      time_(def.time),
      random_(def.seed),
      application_(log_, def.dataFolder),
      coroutines_(time_, log_),
      invokes_(time_, log_),
      scenes_(*this),
      screenWidth_(def.screenWidth),
      screenHeight_(def.screenHeight) {
  prefs_ = std::make_unique<Prefs>(def.dataFolder, log_);
}

Engine::~Engine() {
  // Sequences may hold references into objects: end them first, then the objects, then services.
  coroutines_.stopAll(nullptr);
  // With the roots marked up front, find skips them and destroy ignores requests for them while
  // the onDestroy handlers of other roots run.
  for (auto& o : objects_)
    if (o && !o->parent_) o->destroyPending_ = true;
  // The size is read again on each pass because an onDestroy may create objects, which are then
  // destroyed here as well. Children already freed with their root show up as null.
  for (std::size_t i = 0; i < objects_.size(); ++i)
    if (objects_[i] && !objects_[i]->parent_) destroyNow(*objects_[i]);
  objects_.clear();
  // Later services may use earlier ones (a raycaster unregistering from the event system): end them last first.
  while (!services_.empty()) {
    // The slot entry is cleared before the service is freed, so findService returns null for it
    // and not a dangling pointer.
    std::replace(serviceBySlot_.begin(), serviceBySlot_.end(), services_.back().get(), static_cast<Service*>(nullptr));
    services_.pop_back();
  }
}

// Called once per service type, since serviceSlot keeps the result in a static; the numbers run 0,
// 1, 2 in order of first use.
std::size_t detail::nextServiceSlot() {
  static std::size_t next = 0;
  return next++;
}

// ---- creation ------------------------------------------------------------------------------

Object& Engine::createObject(std::string name, Object* parent) {
  auto owned = std::make_unique<Object>(*this, std::move(name));
  Object& o = *owned;
  o.slot_ = objects_.size();
  objects_.push_back(std::move(owned));
  ++liveObjects_;
  // The scene under construction wins over the active one, and the survivors scene takes objects
  // made when there is neither. A parent overrides this choice below, so a child shares its
  // parent's scene.
  Scene* scene = buildScene_ ? buildScene_ : scenes_.activeScene();
  if (!scene) scene = &scenes_.survivors();
  o.scene_ = scene;
  if (parent) {
    o.parent_ = parent;
    o.scene_ = parent->scene_;
    parent->children_.push_back(&o);
    o.activeInHierarchy_ = parent->activeInHierarchy_;
  } else {
    scene->roots_.push_back(&o);
    o.activeInHierarchy_ = true;
  }
  return o;
}

// A component on an inactive object gets its place in the list but no awake; wake does that once
// the object becomes active.
void Engine::registerComponent(Component& c) {
  c.listIndex_ = components_.size();
  components_.push_back(&c);
  Object& o = c.object();
  if (!o.activeInHierarchy_) return;
  if (buildDepth_ > 0) {
    // The flag queues an object once, however many components it gains during the build.
    if (!o.awakePending_) {
      o.awakePending_ = true;
      wakeQueue_.push_back(Ref<Object>(o));
    }
    return;
  }
  // awoken_ is set before the call, so a wake triggered from inside awake does not run it a second
  // time.
  guarded(c, "awake", [&] {
    c.awoken_ = true;
    c.awake();
  });
  // Checked after awake, which may itself have disabled the component or deactivated its object.
  if (c.enabled_ && o.activeInHierarchy_ && !c.destroyPending_) enableComponent(c);
}

// Builds nest: only the outermost one, bringing the depth back to 0, wakes what was queued. A
// standard exception is logged and swallowed, so the objects made before it still wake.
void Engine::build(const std::function<void()>& fn) {
  ++buildDepth_;
  try {
    fn();
  } catch (const std::exception& e) {
    log_.error(std::string("Exception while building: ") + e.what());
  }
  if (--buildDepth_ == 0) flushWakes();
}

// An awake that runs its own build ends in a nested flush, which walks this queue from the start
// and clears it. Repeated visits do no harm because wake skips what is already awake and enabled,
// and the outer loop then stops at size zero.
void Engine::flushWakes() {
  // Every awake and enable of the build runs before any start: starts wait for the start phase.
  for (std::size_t i = 0; i < wakeQueue_.size(); ++i) {
    Object* o = wakeQueue_[i].get();
    if (!o) continue;
    o->awakePending_ = false;
    if (o->activeInHierarchy_) wake(*o);
  }
  wakeQueue_.clear();
}

// The parent is set after the build, so unless an outer build is open, awake and onEnable run
// before the object has its parent. The overload with a position places it inside the build, and
// its handlers see the final placement.
Object& Engine::instantiate(const Prefab& prefab, Object* parent) {
  Object* made = nullptr;
  build([&] { made = &prefab(*this); });
  if (parent && made) made->setParent(parent, false);
  return *made;
}

Object& Engine::instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, Object* parent) {
  Object* made = nullptr;
  build([&] {
    made = &prefab(*this);
    if (parent) made->setParent(parent, false);
    made->transform().setPosition(position);
    made->transform().setRotation(rotation);
  });
  return *made;
}

void Engine::wake(Object& o) {
  if (buildDepth_ > 0) {
    if (!o.awakePending_) {
      o.awakePending_ = true;
      wakeQueue_.push_back(Ref<Object>(o));
    }
    return;
  }
  // The count is fixed on entry: a component added by one of these handlers is woken by
  // registerComponent or by its own build.
  const std::size_t n = o.components_.size();
  for (std::size_t i = 0; i < n && o.activeInHierarchy_; ++i) {
    Component& c = *o.components_[i];
    if (c.destroyPending_) continue;
    if (!c.awoken_) {
      c.awoken_ = true;
      guarded(c, "awake", [&] { c.awake(); });
    }
    if (c.enabled_ && o.activeInHierarchy_) enableComponent(c);
  }
}

// enableCalled_ keeps onEnable and onDisable strictly paired. It is set, and the lists joined,
// before the handler runs, so a component that disables itself in onEnable is taken out again
// correctly.
void Engine::enableComponent(Component& c) {
  if (c.enableCalled_ || c.destroyPending_) return;
  c.enableCalled_ = true;
  joinDispatch(c);
  guarded(c, "onEnable", [&] { c.onEnable(); });
  if (!c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    startQueue_.push_back(Ref<Component>(c));
  }
}

void Engine::disableComponent(Component& c) {
  if (!c.enableCalled_) return;
  c.enableCalled_ = false;
  leaveDispatch(c);
  guarded(c, "onDisable", [&] { c.onDisable(); });
}

void Engine::startPending() {
  // Components that start others append to the queue; those start in this pass too.
  for (std::size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i].get();
    if (!c) continue;
    // Cleared before the checks, so a component disabled before its first start drops out here and
    // is queued again by its next enable.
    c->startQueued_ = false;
    if (c->started_ || c->destroyPending_ || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    guarded(*c, "start", [&] { c->start(); });
  }
  startQueue_.clear();
}

// ---- destruction ---------------------------------------------------------------------------

void Engine::destroy(Object& object, float delaySeconds) {
  // The delay is stored as an absolute scaled time: asked at 10 with a delay of 2, the object is
  // due at the end of the first frame whose time reaches 12.
  if (delaySeconds > 0) {
    delayedDestroys_.push_back({Ref<Object>(object), time_.time() + delaySeconds});
    return;
  }
  if (object.destroyPending_) return;
  destroyQueue_.push_back(Ref<Object>(object));
}

void Engine::destroy(Component& component) {
  if (component.destroyPending_) return;
  componentDestroyQueue_.push_back(Ref<Component>(component));
}

void Engine::destroyImmediate(Object& object) { destroyNow(object); }

void Engine::destroyNow(Object& o) {
  // Disable and end the whole subtree first, then free it bottom up.
  std::vector<Object*> subtree{&o};
  // The list grows while it is walked, so parents come before their children; walking it backwards
  // later frees children first.
  for (std::size_t i = 0; i < subtree.size(); ++i)
    for (Object* c : subtree[i]->children_) subtree.push_back(c);
  for (Object* x : subtree) {
    for (auto& c : x->components_) {
      disableComponent(*c);
      c->destroyPending_ = true;
    }
    x->destroyPending_ = true;
    x->activeInHierarchy_ = false;
  }
  // The whole subtree is disabled and marked before the first onDestroy, so no handler here finds
  // a relative still active. Components that never woke get no onDestroy.
  for (Object* x : subtree)
    for (auto& c : x->components_) {
      coroutines_.stopAll(c.get());
      invokes_.cancel(*c);
      if (c->awoken_) guarded(*c, "onDestroy", [&] { c->onDestroy(); });
    }
  if (o.parent_)
    std::erase(o.parent_->children_, &o);
  else if (o.scene_)
    std::erase(o.scene_->roots_, &o);
  o.parent_ = nullptr;
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    Object* x = *it;
    for (auto& c : x->components_) {
      forgetComponent(*c);
    }
    x->components_.clear();
    x->children_.clear();
    // The slot is emptied, not erased, so the slot_ of other objects stays valid until compact.
    objects_[x->slot_].reset();
    --liveObjects_;
  }
  needsCompaction_ = true;
}

void Engine::destroyComponentNow(Component& c) {
  disableComponent(c);
  c.destroyPending_ = true;
  coroutines_.stopAll(&c);
  invokes_.cancel(c);
  if (c.awoken_) guarded(c, "onDestroy", [&] { c.onDestroy(); });
  // Must come before the erase below, which frees the component.
  forgetComponent(c);
  auto& list = c.object().components_;
  std::erase_if(list, [&](const auto& p) { return p.get() == &c; });
  needsCompaction_ = true;
}

void Engine::forgetComponent(Component& c) {
  if (c.listIndex_ < components_.size() && components_[c.listIndex_] == &c) components_[c.listIndex_] = nullptr;
}

void Engine::runDestroyQueue() {
  const double now = time_.time();
  for (auto& d : delayedDestroys_)
    if (d.object && now + 1e-6 >= d.at) destroyQueue_.push_back(d.object), d.object.reset();
  std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.object; });
  // onDestroy may ask for more destruction: keep going until the queues are empty.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    // The queue is moved to a local because onDestroy may push to the member during the loop. An
    // object queued twice is harmless: its second handle yields null.
    auto components = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (auto& ref : components)
      if (Component* c = ref.get()) destroyComponentNow(*c);
    auto objects = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& ref : objects)
      if (Object* o = ref.get()) destroyNow(*o);
  }
}

void Engine::compact() {
  if (!needsCompaction_) return;
  needsCompaction_ = false;
  std::erase(components_, nullptr);
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->listIndex_ = i;
  // Closes gaps in place while keeping creation order: slots A, null, C become A, C, and the slot_
  // of C goes from 2 to 1.
  std::size_t w = 0;
  for (std::size_t r = 0; r < objects_.size(); ++r) {
    if (!objects_[r]) continue;
    objects_[r]->slot_ = w;
    if (w != r) objects_[w] = std::move(objects_[r]);
    ++w;
  }
  objects_.resize(w);
}

void Engine::dontDestroyOnLoad(Object& object) {
  // Given a child, the whole tree it belongs to moves to the survivors.
  Object& root = object.root();
  if (root.scene_ == &scenes_.survivors()) return;
  if (root.scene_) std::erase(root.scene_->roots_, &root);
  std::vector<Object*> subtree{&root};
  for (std::size_t i = 0; i < subtree.size(); ++i) {
    subtree[i]->scene_ = &scenes_.survivors();
    for (Object* c : subtree[i]->children_) subtree.push_back(c);
  }
  scenes_.survivors().roots_.push_back(&root);
}

void Engine::unloadScene(Scene& scene) {
  scene.loaded_ = false;
  // onDestroy may create objects in the unloading scene: they go too, within a few passes.
  for (int pass = 0; pass < 8 && !scene.roots_.empty(); ++pass) {
    // Handles, not pointers: an onDestroy may destroy another root at once.
    std::vector<Ref<Object>> roots(scene.roots_.begin(), scene.roots_.end());
    for (const Ref<Object>& r : roots)
      if (Object* o = r.get()) destroyNow(*o);
  }
  if (!scene.roots_.empty()) {
    log_.error("Objects kept being created while '" + scene.name() + "' unloaded; they are kept as survivors");
    for (Object* r : scene.roots_) {
      std::vector<Object*> subtree{r};
      for (std::size_t i = 0; i < subtree.size(); ++i) {
        subtree[i]->scene_ = &scenes_.survivors();
        for (Object* c : subtree[i]->children_) subtree.push_back(c);
      }
      scenes_.survivors().roots_.push_back(r);
    }
    scene.roots_.clear();
  }
}

// ---- finding -------------------------------------------------------------------------------

Object* Engine::find(std::string_view path) const {
  bool fromRoot = !path.empty() && path.front() == '/';
  if (fromRoot) path.remove_prefix(1);
  std::vector<std::string_view> parts;
  // "A/B/C" splits into A, B, C. A leading slash was removed above and a trailing one adds no
  // part.
  while (!path.empty()) {
    auto slash = path.find('/');
    parts.push_back(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  if (parts.empty()) return nullptr;
  for (const auto& o : objects_) {
    if (!o || o->destroyPending_ || !o->activeInHierarchy_ || o->name_ != parts.back()) continue;
    const Object* at = o.get();
    bool match = true;
    // The last part has matched the object itself, so this climbs the parents for the rest,
    // nearest first. For "/A/B" the object matching A must also have no parent.
    for (std::size_t i = parts.size() - 1; i-- > 0;) {
      at = at->parent_;
      if (!at || at->name_ != parts[i]) {
        match = false;
        break;
      }
    }
    if (match && (!fromRoot || !at->parent_)) return o.get();
  }
  return nullptr;
}

Object* Engine::findWithTag(std::string_view tag) const {
  for (const auto& o : objects_)
    if (o && !o->destroyPending_ && o->activeInHierarchy_ && o->tag_ == tag) return o.get();
  return nullptr;
}

std::vector<Object*> Engine::findObjectsWithTag(std::string_view tag) const {
  std::vector<Object*> out;
  for (const auto& o : objects_)
    if (o && !o->destroyPending_ && o->activeInHierarchy_ && o->tag_ == tag) out.push_back(o.get());
  return out;
}

// ---- the frame -----------------------------------------------------------------------------

void Engine::joinDispatch(Component& c) {
  for (int h = 0; h < detail::kFrameHandlers; ++h) {
    if (c.emptyHandlers_ & (1u << h)) continue;
    auto& list = dispatch_[h];
    // Usually the newest component, so the search ends at the back.
    auto at = list.end();
    while (at != list.begin() && (*(at - 1))->listIndex_ > c.listIndex_) --at;
    // Keeps the list sorted by place: with 3, 7, 9 present, place 5 goes in before 7.
    // leaveDispatch and dispatch search by that order.
    list.insert(at, &c);
    ++dispatchVersion_[h];
  }
}

void Engine::leaveDispatch(Component& c) {
  for (int h = 0; h < detail::kFrameHandlers; ++h) {
    auto& list = dispatch_[h];
    auto at = std::lower_bound(list.begin(), list.end(), c.listIndex_,
                               [](const Component* x, std::size_t place) { return x->listIndex_ < place; });
    if (at != list.end() && *at == &c) {
      list.erase(at);
      ++dispatchVersion_[h];
    }
  }
}

template <class F>
void Engine::dispatch(detail::FrameHandler h, std::string_view name, F&& call) {
  // A walk of components_ in order, bounded at its start, that visits only the entries of the list.
  // A handler may enable, disable or create components: the list then changed under us, and the walk
  // goes on from the first entry placed after the one just called, as the full walk would.
  const std::size_t bound = components_.size();
  const auto& list = dispatch_[h];
  std::size_t k = 0;
  while (k < list.size()) {
    Component* c = list[k];
    // Read before the call, since the handler may destroy the component and leave c dangling.
    const std::size_t place = c->listIndex_;
    if (place >= bound) break;
    const std::uint64_t version = dispatchVersion_[h];
    if (c->started_ && !c->destroyPending_) guarded(*c, name, [&] { call(*c); });
    if (dispatchVersion_[h] == version) {
      ++k;
      continue;
    }
    // With places 2, 5, 8, if the one at 5 disables itself the list becomes 2, 8; searching past 5
    // gives index 1, where a plain increment would skip 8.
    k = static_cast<std::size_t>(
        std::upper_bound(list.begin(), list.end(), place,
                         [](std::size_t p, const Component* x) { return p < x->listIndex_; }) -
        list.begin());
  }
}

void Engine::tick(double realDeltaSeconds) {
  inFrame_ = true;
  ++time_.frameCount_;
  if (realDeltaSeconds < 0) realDeltaSeconds = 0;
  time_.realtime_ += realDeltaSeconds;
  // A long frame is capped here but not in realtime_: with a maximum of 0.1, a 2 second stall adds
  // 2 to realtime_ and 0.1 to unscaledTime_.
  time_.unscaledDeltaTime_ = std::min(realDeltaSeconds, def_.time.maximumDeltaTime);
  time_.unscaledTime_ += time_.unscaledDeltaTime_;
  time_.deltaTime_ = time_.unscaledDeltaTime_ * time_.timeScale_;

  input_.beginFrame(static_cast<float>(time_.unscaledDeltaTime_));

  // Fixed steps on scaled time: none run at time scale 0.
  time_.fixedAccumulator_ += time_.deltaTime_;
  const double step = def_.time.fixedDeltaTime;
  // With a step of 0.02, a scaled delta of 0.05 runs two steps and carries 0.01 into the next
  // frame. The small tolerance keeps rounding from delaying a step that is due.
  while (time_.fixedAccumulator_ + 1e-9 >= step) {
    time_.fixedAccumulator_ -= step;
    startPending();
    time_.fixedTime_ += step;
    time_.inFixedStep_ = true;
    dispatch(detail::kFixedUpdate, "fixedUpdate", [](Component& c) { c.fixedUpdate(); });
    for (std::size_t i = 0; i < services_.size(); ++i) services_[i]->fixedStep(static_cast<float>(step));
    time_.inFixedStep_ = false;
    coroutines_.runAfterFixedStep();
  }
  time_.time_ += time_.deltaTime_;

  startPending();
  // Services are walked by index because one created during the loop appends to services_ and may
  // reallocate it.
  for (std::size_t i = 0; i < services_.size(); ++i) services_[i]->preUpdate(time_.deltaTime());
  dispatch(detail::kUpdate, "update", [](Component& c) { c.update(); });
  coroutines_.runDue();
  invokes_.runDue();
  for (std::size_t i = 0; i < services_.size(); ++i) services_[i]->update(time_.deltaTime());
  dispatch(detail::kLateUpdate, "lateUpdate", [](Component& c) { c.lateUpdate(); });
  for (std::size_t i = 0; i < services_.size(); ++i) services_[i]->lateUpdate(time_.deltaTime());

  if (onDraw) onDraw();

  // End of frame: end-of-frame waits, deferred destruction, then a scene switch.
  coroutines_.runEndOfFrame();
  runDestroyQueue();
  for (std::size_t i = 0; i < services_.size(); ++i) services_[i]->endOfFrame();
  scenes_.endOfFrame();
  // Comes last because it renumbers the places and slots that the walks above rely on.
  compact();
  inFrame_ = false;
}

void Engine::setApplicationFocus(bool focused) {
  application_.focused_ = focused;
  for (std::size_t i = 0; i < components_.size(); ++i)
    if (Component* c = components_[i]; c && c->isActiveAndEnabled())
      guarded(*c, "onApplicationFocus", [&] { c->onApplicationFocus(focused); });
}

void Engine::setApplicationPause(bool paused) {
  application_.paused_ = paused;
  for (std::size_t i = 0; i < components_.size(); ++i)
    if (Component* c = components_[i]; c && c->isActiveAndEnabled())
      guarded(*c, "onApplicationPause", [&] { c->onApplicationPause(paused); });
}

void Engine::shutdown() {
  for (std::size_t i = 0; i < components_.size(); ++i)
    if (Component* c = components_[i]; c && c->isActiveAndEnabled())
      guarded(*c, "onApplicationQuit", [&] { c->onApplicationQuit(); });
  // Flushed after the quit handlers, so values they store are written too.
  prefs_->flush();
}

}  // namespace sb
