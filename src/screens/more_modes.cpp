// MoreModes: "PlayerIndex" is written at the moment of the choice, as every choice of the game is.
#include "screens/more_modes.h"

#include <fmt/format.h>

#include <utility>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/store/prefs.h"
#include "platform/ui/image.h"
#include "state/global_value.h"

namespace {
const sb::Color kChosen{0.98f, 0.75f, 0.1f, 1};
const sb::Color kOther{0.85f, 0.87f, 0.9f, 1};
}  // namespace

void HubReturn::sceneLoaded() {
  // Among loaded scenes, only the level list ends the trip. "StuntsSelection" or "Loading" leaves
  // the flag set, so it is still there for takeReturn.
  if (const sb::Scene* scene = engine().scenes().activeScene(); scene && scene->name() == "LevelSelection") away_ = false;
}

// Reading uses the flag up: after one trip the first call gives true and the next gives false,
// until leftThroughHub sets it again.
bool HubReturn::takeReturn() { return std::exchange(away_, false); }

void MoreModes::declareOperations(sb::OperationBuilder<MoreModes>& ops) {
  ops.add("ChooseVehicle", &MoreModes::ChooseVehicle)
      .add("Show", &MoreModes::Show)
      .add("Hide", &MoreModes::Hide)
      .add("OpenScreen", &MoreModes::OpenScreen)
      .add("StuntLevels", &MoreModes::StuntLevels)
      .add("FreeDrive", &MoreModes::FreeDrive);
}

void MoreModes::start() { highlight(); }

void MoreModes::ChooseVehicle(int index) {
  // The button list sets the range: with three buttons 0 to 2 pass, while -1 or 3 is logged and
  // the stored choice stays.
  if (index < 0 || index >= static_cast<int>(vehicleButtons.size())) {
    log().warning(fmt::format("MoreModes: no vehicle {}", index));
    return;
  }
  engine().prefs().setInt(GlobalValue::PlayerIndex, index);
  highlight();
}

void MoreModes::Show() {
  object().setActive(true);
  highlight();
}

void MoreModes::Hide() { object().setActive(false); }

void MoreModes::OpenScreen(std::string scene) {
  if (engine().scenes().buildIndexOf(scene) < 0) {
    log().warning("MoreModes: '" + scene + "' is not in this build; staying here");
    return;
  }
  // Marked only after the build check, since a refused scene starts no trip that takeReturn could
  // report.
  engine().service<HubReturn>().leftThroughHub();
  engine().scenes().loadScene(scene);
}

void MoreModes::StuntLevels() {
  engine().prefs().setInt("World", 1);
  // Clears the 1 that FreeDrive leaves in the persisted key.
  engine().prefs().setInt("FreeMode", 0);
  OpenScreen("StuntsSelection");
}

void MoreModes::FreeDrive() {
  engine().prefs().setInt("FreeMode", 1);
  OpenScreen("Loading");
}

void MoreModes::highlight() {
  // Read back from the stored key, so start, Show and ChooseVehicle paint the same choice. An
  // absent key gives 0, the first button.
  const int chosen = engine().prefs().getInt(GlobalValue::PlayerIndex, 0);
  for (std::size_t i = 0; i < vehicleButtons.size(); ++i)
    if (sb::Image* image = vehicleButtons[i].get()) image->color = static_cast<int>(i) == chosen ? kChosen : kOther;
}
