// The build list, binding each scene name to its builder.
#include "scenes/build_list.h"

#include "scenes/carwash_scene.h"
#include "scenes/controls_scene.h"
#include "scenes/customization_scene.h"
#include "scenes/driving_scenes.h"
#include "scenes/parking_scene.h"
#include "scenes/placeholder_scenes.h"
#include "scenes/ramp_scene.h"
#include "scenes/screen_scenes.h"
#include "scenes/shop_scene.h"

namespace game {

std::vector<sb::SceneEntry> buildList() {
  return {
      {"Start", buildStartScene},
      {"MainMenu", buildMainMenuScene},
      {"Shop", buildShopScene},
      {"ModeSelection", buildModeSelectionScene},
      {"LevelSelection", buildLevelSelectionScene},
      {"Loading_Scene", buildLoadingScene},
      {"Baked School Bus", buildBakedSchoolBusScene},
      {"Night", buildNightScene},
      {"Hill Road", buildHillRoadScene},
      {"Parking Scene", buildParkingScene},
      // Each placeholder leads back to the screen that opens it.
      {"Customization", buildCustomizationScene},
      {"Splash", placeholderScene("Splash", "ModeSelection", "SelectCar", "Play")},
      {"MainScene", placeholderScene("MainScene", "ModeSelection")},
      {"SelectCar", buildCarWashSelectStandIn},
      {"Gameplay", buildCarWashGameplayScene},
      {"MainScene_RampCar", buildRampScene},
      {"Controls", buildControlsScene},
  };
}

}  // namespace game
