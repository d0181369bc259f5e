// The game's engine and play harness on a data folder, with the game's scene list and nothing loaded yet:
// the ground that tests opening real scenes stand on. A second one on the same folder is the app's next start.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/harness/play_harness.h"

namespace sb::test {

struct GameEngine {
  /// On `folder` (empty: the store in memory only); `scenes` replaces the game's own build list when given.
  /// Saves skip the disk's sync (tests write many) and links are opened nowhere.
  explicit GameEngine(const std::filesystem::path& folder = {}, std::vector<sb::SceneEntry> scenes = {});
  ~GameEngine();
  GameEngine(const GameEngine&) = delete;
  GameEngine& operator=(const GameEngine&) = delete;

  /// Loads `scene` of the build list at once; the caller runs its frames.
  void switchTo(std::string_view scene);

  sb::Engine engine;
  sb::PlayHarness play;
};

}  // namespace sb::test
