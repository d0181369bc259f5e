// A game for screen tests: the real screen scenes in the game's build order, empty stand-ins elsewhere.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/builder.h"
#include "platform/core/engine.h"
#include "platform/harness/play_harness.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "scenes/controls_scene.h"
#include "scenes/placeholder_scenes.h"
#include "scenes/screen_scenes.h"
#include "scenes/screen_ui.h"
#include "support/game_engine.h"
#include "support/temp_folder.h"

namespace screens_test {

/// The garage's Play: the next scene in build order.
class ShopPlay : public sb::Component {
  SB_COMPONENT(ShopPlay)
  SB_OPERATIONS(ShopPlay)
 public:
  static void declareOperations(sb::OperationBuilder<ShopPlay>& ops) { ops.add("Play", &ShopPlay::Play); }
  void Play() { engine().scenes().loadScene(engine().scenes().buildIndexOf("Shop") + 1); }
};

inline void buildShopStandIn(sb::Engine& engine) {
  sb::Object& canvas = game::ui::canvas(engine, "ShopCanvas");
  auto& play = sb::build::object(engine, "Shop").add<ShopPlay>();
  game::ui::button(engine, canvas, "Play", "Play", {{0.4f, 0.1f}, {0.6f, 0.2f}}).onClick.bind(play, "Play");
}

/// The game's build list with the screen scenes and the placeholders; the driving scenes are empty.
inline std::vector<sb::SceneEntry> screenBuildList() {
  auto empty = [](sb::Engine&) {};
  using game::placeholderScene;
  return {{"Start", game::buildStartScene},
          {"MainMenu", game::buildMainMenuScene},
          {"Shop", buildShopStandIn},
          {"ModeSelection", game::buildModeSelectionScene},
          {"LevelSelection", game::buildLevelSelectionScene},
          {"Loading_Scene", game::buildLoadingScene},
          {"Baked School Bus", empty},
          {"Night", empty},
          {"Hill Road", empty},
          {"Parking Scene", placeholderScene("Parking Scene", "LevelSelection")},
          {"Customization", placeholderScene("Customization", "Shop")},
          {"Splash", placeholderScene("Splash", "ModeSelection")},
          {"MainScene", placeholderScene("MainScene", "ModeSelection")},
          {"SelectCar", placeholderScene("SelectCar", "ModeSelection")},
          {"Gameplay", placeholderScene("Gameplay", "ModeSelection")},
          {"Controls", game::buildControlsScene}};
}

/// One run of the game on a data folder; a second run on the same folder is the next start of the app.
struct GameRun : sb::test::GameEngine {
  explicit GameRun(const std::filesystem::path& folder) : GameEngine(folder, screenBuildList()) {}
  /// Builds the scene now and runs its first frame.
  void open(const std::string& scene) {
    switchTo(scene);
    play.runFrames(1);
  }
  sb::Prefs& prefs() { return engine.prefs(); }
  std::string scene() const { return play.sceneName(); }
  /// One press of Escape (the pad's B arrives as the same key).
  void escape() { play.holdKey(sb::Key::Escape, sb::PlayHarness::kFrameSeconds); }
};

}  // namespace screens_test
