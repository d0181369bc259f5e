// The build list, binding each scene name to its builder.
#include "scenes/build_list.h"

#include "scenes/carwash_menu_scenes.h"
#include "scenes/carwash_scene.h"
#include "scenes/controls_scene.h"
#include "scenes/customization_scene.h"
#include "scenes/driving_scenes.h"
#include "scenes/othermodes_scenes.h"
#include "scenes/parking_scene.h"
#include "scenes/ramp_scene.h"
#include "scenes/screen_scenes.h"
#include "scenes/shop_scene.h"
#include "scenes/showcase_scenes.h"
#include "scenes/showroom_scene.h"

namespace game {

// Pairs each scene name with the function that builds it and hands the table back as a new vector
// on every call. No builder runs here, so making the list creates no objects. An entry's position
// counts as much as its name, because some moves between scenes go by position. Names that look
// alike, such as "Loading_Scene" and "Loading", are separate entries with different builders.
std::vector<sb::SceneEntry> buildList() {
  // Counting from 0, "Shop" is 2 and "ModeSelection" is 3. A row inserted above them shifts both.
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
      {"Customization", buildCustomizationScene},
      {"Splash", buildCarWashSplashScene},
      {"MainScene", buildCarWashHomeScene},
      {"SelectCar", buildCarWashSelectScene},
      {"Gameplay", buildCarWashGameplayScene},
      {"MainScene_RampCar", buildRampScene},
      {"Controls", buildControlsScene},
      {"DriverSelection", buildDriverSelectionScene},
      {"BikeSelection", buildBikeSelectionScene},
      {"Showroom", buildShowroomScene},
      {"Armory", buildArmoryScene},
      {"GunShop", buildGunShopScene},
      {"Profile", buildProfileScene},
      {"StuntsSelection", buildStuntsSelectionScene},
      {"Loading", buildModesLoadingScene},
      {"FreeMode", buildFreeModeScene},
  };
}

}  // namespace game
