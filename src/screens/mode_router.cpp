// Routing "Mode" to a driving scene.
#include "screens/mode_router.h"

#include <string_view>

#include "platform/core/engine.h"
#include "platform/store/prefs.h"
#include "state/global_value.h"

namespace {
// Turns the stored "Mode" key into a scene load: start() looks the mode up in the table and opens
// the matching scene, sends "carWash" through the delayed coroutine, and falls back to the menu
// for the rest. The "CarWashScene" operation enters that same coroutine directly.
struct Route {
  std::string_view mode, scene;
};
constexpr Route kRoutes[] = {
    {"offRoad", "Hill Road"}, {"City_Day", "Baked School Bus"}, {"City_Night", "Night"}, {"parkingMode", "Parking Scene"},
    {"rampMode", "MainScene_RampCar"}};
/// Where the car-wash mini-game begins.
constexpr std::string_view kCarWashFirstScene = "Splash";
}  // namespace

void loading::declareOperations(sb::OperationBuilder<loading>& ops) {
  ops.add("CarWashScene", &loading::startCarWashScene);
}

void loading::start() {
  const std::string mode = engine().prefs().getString("Mode");
  for (const Route& r : kRoutes)
    if (mode == r.mode) {
      engine().scenes().loadScene(r.scene);
      return;
    }
  if (mode == "carWash") {
    startCoroutine(CarWashScene());
    return;
  }
  // A list reached with no mode chosen (the armory's or the bikes' Play) shows the levels of the scene it
  // stored; that scene is what the player picked a level of, and its mode is stored as a mode button would,
  // so that the level played is the one picked.
  const std::string listed = GlobalValue::SelectedScene(engine().prefs());
  for (const Route& r : kRoutes)
    if (listed == r.scene && r.mode != "rampMode") {
      log().info("loading: no driving scene for mode '" + mode + "'; opening the level list's " + listed);
      engine().prefs().setString("Mode", std::string(r.mode));
      engine().scenes().loadScene(listed);
      return;
    }
  // A level of no driving mode: back to the menu rather than a screen that never ends.
  log().warning("loading: no driving scene for mode '" + mode + "'; opening MainMenu");
  engine().scenes().loadScene("MainMenu");
}

void loading::startCarWashScene() { startCoroutine(CarWashScene()); }

sb::Co loading::CarWashScene() {
  co_await sb::WaitForSeconds(kCarWashDelay);
  const std::string scene = engine().prefs().getString("carWash");
  // A negative build index marks an unknown name, checked first so that the stored name is loaded
  // only when it exists.
  if (engine().scenes().buildIndexOf(scene) >= 0) {
    engine().scenes().loadScene(scene);
  } else {
    log().warning("loading: \"carWash\" names no scene ('" + scene + "'); opening " + std::string(kCarWashFirstScene));
    engine().scenes().loadScene(kCarWashFirstScene);
  }
}
