// The build list and scene switching at the end of the frame.
#include "platform/core/scene.h"

#include "platform/core/engine.h"
#include "platform/store/prefs.h"

namespace sb {

// Returns a copy, so a caller's loop is not disturbed when the scene's own list changes.
std::vector<Object*> Scene::rootObjects() const { return roots_; }

// The first match wins, so a later entry with the same name can be reached by its index only.
int SceneManager::buildIndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].name == name) return static_cast<int>(i);
  return -1;
}

std::string SceneManager::nameOf(int buildIndex) const {
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) return {};
  return entries_[static_cast<std::size_t>(buildIndex)].name;
}

// Only records the request. A second call before the end of the frame replaces the first, while a
// failed lookup leaves an earlier request in place.
void SceneManager::loadScene(std::string_view name) {
  int index = buildIndexOf(name);
  if (index < 0) {
    engine_.log().error("Scene '" + std::string(name) +
                        "' couldn't be loaded because it has not been added to the build list");
    return;
  }
  pending_ = index;
}

void SceneManager::loadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
    engine_.log().error("Scene with build index " + std::to_string(buildIndex) +
                        " couldn't be loaded because it is not in the build list");
    return;
  }
  pending_ = buildIndex;
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(std::string_view name) {
  int index = buildIndexOf(name);
  if (index < 0) {
    engine_.log().error("Scene '" + std::string(name) +
                        "' couldn't be loaded because it has not been added to the build list");
    return nullptr;
  }
  return loadSceneAsync(index);
}

// Each call queues its own operation, shared between the caller and async_, so it stays valid for
// the caller after leaving the queue.
std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
    engine_.log().error("Scene with build index " + std::to_string(buildIndex) +
                        " couldn't be loaded because it is not in the build list");
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  op->target_ = buildIndex;
  async_.push_back(op);
  return op;
}

// Does nothing before the first load. Otherwise it replaces any plain load already requested this
// frame.
void SceneManager::reloadActiveScene() {
  if (active_) pending_ = active_->buildIndex();
}

void SceneManager::endOfFrame() {
  // A background load advances a step per frame up to 0.9, then waits for its gate.
  for (std::size_t i = 0; i < async_.size(); ++i) {
    auto op = async_[i];
    // Progress goes 0.3, 0.6, 0.9 over three frames. The clamp makes the last value exactly 0.9f,
    // so the test below holds.
    op->progress_ = std::min(0.9f, op->progress_ + 0.3f);
    // A plain load goes first: while one is pending, a finished background load stays queued for a
    // later frame. At most one switch happens per call.
    if (op->progress_ >= 0.9f && op->allowSceneActivation && !pending_) {
      // The local op keeps the operation alive after the erase. It is marked done only after the
      // switch, so code run by the scene's builder still sees isDone() as false.
      async_.erase(async_.begin() + static_cast<std::ptrdiff_t>(i));
      switchNow(op->target_);
      op->progress_ = 1.f;
      op->done_ = true;
      return;
    }
  }
  if (pending_) {
    int target = *pending_;
    // Cleared before the switch, so that a load requested while the new scene is being built is
    // kept for the next end of frame.
    pending_.reset();
    switchNow(target);
  }
}

void SceneManager::switchNow(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) return;
  engine_.prefs().flush();
  if (active_) engine_.unloadScene(*active_);
  // Looped by index because a hook may create a service and grow the list, which would invalidate
  // iterators. A service added this way is reached by the same loop.
  for (std::size_t i = 0; i < engine_.services_.size(); ++i) engine_.services_[i]->sceneUnloaded();
  // Until this assignment activeScene() still returns the old Scene, including during the
  // sceneUnloaded hooks. Here the old one is freed, so pointers to it must not be kept.
  active_ = std::make_unique<Scene>(entries_[static_cast<std::size_t>(buildIndex)].name, buildIndex,
                                    nextHandle_++);
  Scene* previous = engine_.buildScene_;
  engine_.buildScene_ = active_.get();
  const auto& builder = entries_[static_cast<std::size_t>(buildIndex)].build;
  engine_.build([&] {
    // An entry without a builder gives an empty scene; calling an empty std::function would throw.
    if (builder) builder(engine_);
  });
  engine_.buildScene_ = previous;
  engine_.compact();
  for (std::size_t i = 0; i < engine_.services_.size(); ++i) engine_.services_[i]->sceneLoaded();
}

}  // namespace sb
