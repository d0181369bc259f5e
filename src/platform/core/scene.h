// Scenes, the build list (name ↔ build index) and loads that take effect at the end of the frame.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sb {

class Engine;
class Object;

/// A loaded scene: its name, build index and root objects.
class Scene {
 public:
  Scene(std::string name, int buildIndex, int handle) : name_(std::move(name)), buildIndex_(buildIndex), handle_(handle) {}
  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  /// Unique per load: a reload of the same scene gets a new handle.
  int handle() const { return handle_; }
  std::vector<Object*> rootObjects() const;
  bool isLoaded() const { return loaded_; }

 private:
  friend class Engine;
  friend class Object;
  friend class SceneManager;
  std::string name_;
  int buildIndex_;
  int handle_;
  bool loaded_ = true;
  std::vector<Object*> roots_;
};

/// One entry of the build list: a name and the builder that creates the scene's objects.
struct SceneEntry {
  std::string name;
  std::function<void(Engine&)> build;
};

/// A background load: its progress runs to 0.9 and waits there until activation is allowed.
class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;

 private:
  friend class SceneManager;
  friend class Engine;
  float progress_ = 0;
  bool done_ = false;
  int target_ = -1;
};

class SceneManager {
 public:
  explicit SceneManager(Engine& engine) : engine_(engine) {}

  void setBuildList(std::vector<SceneEntry> entries) { entries_ = std::move(entries); }
  int sceneCountInBuildSettings() const { return static_cast<int>(entries_.size()); }
  /// -1 when no scene has that name.
  int buildIndexOf(std::string_view name) const;
  /// Empty when the index is out of range.
  std::string nameOf(int buildIndex) const;

  /// Both take effect at the end of the frame; an unknown name or index is logged and ignored.
  void loadScene(std::string_view name);
  void loadScene(int buildIndex);
  std::shared_ptr<AsyncOperation> loadSceneAsync(std::string_view name);
  std::shared_ptr<AsyncOperation> loadSceneAsync(int buildIndex);
  /// Builds the active scene afresh at the end of the frame.
  void reloadActiveScene();

  /// The active scene; nullptr before the first load.
  Scene* activeScene() const { return active_.get(); }
  /// The scene that holds the objects marked to survive loads.
  Scene& survivors() { return *survivors_; }
  bool loadPending() const { return pending_.has_value() || !async_.empty(); }
  /// Runs a switch now (used at the end of the frame and to boot the first scene).
  void switchNow(int buildIndex);

 private:
  friend class Engine;
  void endOfFrame();

  Engine& engine_;
  std::vector<SceneEntry> entries_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> survivors_ = std::make_unique<Scene>("DontDestroyOnLoad", -1, 0);
  std::optional<int> pending_;
  std::vector<std::shared_ptr<AsyncOperation>> async_;
  int nextHandle_ = 1;
};

}  // namespace sb
