// Fits the chosen wheel set on a garage bus and has the garage refresh its wheel purchase controls.
#include "garage/vehicle_customization.h"

#include "garage/shop_manager.h"
#include "garage/wheel_catalogue.h"
#include "garage/wheel_swap.h"
#include "platform/core/engine.h"
#include "platform/vehicle/vehicle_controller.h"

// Takes a requested wheel index, settles it against the catalogue, records it and has swapWheels
// fit the set. awake looks up the vehicle controller; while there is none, UpdateWheels still
// records the index but leaves the wheels alone.
void VehicleCustomization::declareOperations(sb::OperationBuilder<VehicleCustomization>& ops) {
  ops.add("UpdateWheels", &VehicleCustomization::UpdateWheels);
}

void VehicleCustomization::awake() {
  instance = this;
  vehicleController = getComponent<sb::VehicleController>();
}

void VehicleCustomization::start() { ins = this; }

void VehicleCustomization::UpdateWheels(int wheelIndex) {
  auto catalogue = WheelCatalogue::Get(engine());
  currentWheelIndex = checkedWheelIndex(engine(), catalogue.get(), wheelIndex);
  if (ShopManager* shop = ShopManager::instance.get()) shop->IsTyerUnlocked();
  sb::VehicleController* vehicle = vehicleController.get();
  if (!vehicle) return;
  // The lists are passed by reference, so swapWheels empties and refills this component's own
  // spawnedWheels.
  swapWheels(engine(), *vehicle, catalogue.get(), currentWheelIndex,
             {defaultWheels, defaultBreaks, spawnedWheels, wheelsScale, applyWheelRedius});
}
