// The gas pedal.
#include "carwash/hand_tool.h"

#include "carwash/move_vehicle.h"
#include "platform/core/engine.h"

// Passes press and release to the vehicle stage, looked up afresh each time; with no MoveVehicle
// in the scene both do nothing.
void GasPedal::onPointerDown(const sb::PointerEventData& /*e*/) {
  if (auto* stage = engine().findObjectOfType<MoveVehicle>()) stage->btnGasPedalPressed();
}

void GasPedal::onPointerUp(const sb::PointerEventData& /*e*/) {
  if (auto* stage = engine().findObjectOfType<MoveVehicle>()) stage->btnGasPedalReleased();
}
