// Reads the stored paint and wheel choices and fits them on the level's bus.
#include "garage/customizer.h"

#include <fmt/format.h>

#include "garage/wheel_catalogue.h"
#include "garage/wheel_swap.h"
#include "platform/core/engine.h"
#include "platform/render/renderer.h"
#include "platform/store/prefs.h"
#include "platform/vehicle/vehicle_controller.h"

void Customizer::start() {
  // The list and the controller must be ready before LoadCustomization: UpdateWheels hands
  // spawnedWheels to swapWheels and returns early when vehicleController is null.
  spawnedWheels.clear();
  vehicleController = getComponent<sb::VehicleController>();
  LoadCustomization();
}

void Customizer::LoadCustomization() {
  const sb::Prefs& prefs = engine().prefs();
  log().info("All Data is Loading");
  log().info(fmt::format("Texture is ={}", prefs.getInt("@Texture", 0)));
  log().info(fmt::format("WHeel is ={}", prefs.getInt("@Wheel", 0)));
  // A key that was never stored reads as 0, the first paint and the first wheel set.
  selectedTexture = prefs.getInt("@Texture", 0);
  selectedWheel = prefs.getInt("@Wheel", 0);
  UpdateWheels(selectedWheel);
  UpdateBodyTexture(selectedTexture);
}

void Customizer::UpdateWheels(int wheelIndex) {
  auto catalogue = WheelCatalogue::Get(engine());
  // Keeps the checked index, which may differ from the stored one in selectedWheel. It is set even
  // when the bus has no controller and no wheels are swapped.
  currentWheelIndex = checkedWheelIndex(engine(), catalogue.get(), wheelIndex);
  sb::VehicleController* vehicle = vehicleController.get();
  if (!vehicle) return;
  swapWheels(engine(), *vehicle, catalogue.get(), currentWheelIndex,
             {defaultWheels, defaultBreaks, spawnedWheels, wheelsScale, applyWheelRedius});
}

void Customizer::UpdateBodyTexture(int clrIndex) {
  sb::MeshRenderer* body = meshReder.get();
  if (!body) return;
  // With three paints the valid indices are 0 to 2, so a stored 5 logs the warning and becomes 0.
  // A negative index goes the same way.
  if (clrIndex < 0 || clrIndex >= static_cast<int>(tex.size())) {
    // A choice made for a bus with more paints; this bus shows its first one.
    log().warning(fmt::format("Bus {} has no paint {}; paint 0 shown", object().name(), clrIndex));
    clrIndex = 0;
    // Paint 0 doesn't exist either when the list is empty, so the body keeps its present texture.
    if (tex.empty()) return;
  }
  body->material()->setTexture("_MainTex", tex[static_cast<std::size_t>(clrIndex)]);
}
