// A game for the car wash's menu tests: the real build list on a data folder of its own, at 60 Hz.
#pragma once

#include <string>

#include "app/game_setup.h"
#include "menu_statics.h"
#include "platform/core/engine.h"
#include "platform/harness/play_harness.h"
#include "platform/store/prefs.h"
#include "scenes/build_list.h"
#include "support/temp_folder.h"

namespace wash_test {

/// One run of the app; a second one on the same folder is its next start.
struct MenuGame {
  explicit MenuGame(const std::filesystem::path& folder, std::uint64_t seed = 3)
      : engine(definition(folder, seed)), play(engine) {
    resetMenuStatics();
    engine.prefs().setFsync(false);
    engine.application().setLinkOpener([](const std::string&) {});
    engine.scenes().setBuildList(game::buildList());
  }
  ~MenuGame() {
    engine.shutdown();
    resetMenuStatics();
  }
  static sb::EngineDef definition(const std::filesystem::path& folder, std::uint64_t seed) {
    sb::EngineDef def;
    def.dataFolder = folder;
    def.seed = seed;
    return def;
  }
  /// Builds the scene now and runs its first frame.
  void open(const std::string& scene) {
    engine.scenes().switchNow(engine.scenes().buildIndexOf(scene));
    play.runFrames(1);
  }
  std::string scene() const { return play.sceneName(); }
  std::string text(const std::string& path) const { return play.text(path).value_or("<none>"); }
  sb::Prefs& prefs() { return engine.prefs(); }

  sb::Engine engine;
  sb::PlayHarness play;
};

/// A local date at noon.
inline LocalDateTime day(int y, int m, int d) { return {y, m, d, 12, 0, 0}; }

}  // namespace wash_test
