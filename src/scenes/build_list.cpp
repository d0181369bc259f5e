// The build list, binding each scene name to its builder.
#include "scenes/build_list.h"

#include "scenes/placeholder_scenes.h"

namespace game {

std::vector<sb::SceneEntry> buildList() {
  return {
      {"Start", placeholderScene("Start")},
      {"MainMenu", placeholderScene("MainMenu")},
      {"Shop", placeholderScene("Shop")},
      {"ModeSelection", placeholderScene("ModeSelection")},
      {"LevelSelection", placeholderScene("LevelSelection")},
      {"Loading_Scene", placeholderScene("Loading_Scene")},
      {"Baked School Bus", placeholderScene("Baked School Bus")},
      {"Night", placeholderScene("Night")},
      {"Hill Road", placeholderScene("Hill Road")},
      {"Parking Scene", placeholderScene("Parking Scene")},
      {"Customization", placeholderScene("Customization")},
      {"Splash", placeholderScene("Splash")},
      {"MainScene", placeholderScene("MainScene")},
      {"SelectCar", placeholderScene("SelectCar")},
      {"Gameplay", placeholderScene("Gameplay")},
  };
}

}  // namespace game
