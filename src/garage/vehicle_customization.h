// The wheel fitter of a garage bus: swaps wheel sets while the player browses the wheel panel.
#pragma once

#include <vector>

#include "platform/core/component.h"

namespace sb {
class VehicleController;
}

class VehicleCustomization : public sb::Component {
  SB_COMPONENT(VehicleCustomization)
  SB_OPERATIONS(VehicleCustomization)
 public:
  /// The bus's own wheel models, one per wheel of the vehicle, in the vehicle's wheel order.
  std::vector<sb::Ref<sb::Object>> defaultWheels;
  /// Brake parts shown with the own wheels, same order; may be empty.
  std::vector<sb::Ref<sb::Object>> defaultBreaks;
  sb::Ref<sb::VehicleController> vehicleController;
  std::vector<sb::Ref<sb::Object>> spawnedWheels;
  /// Size of a fitted wheel against its template.
  float wheelsScale = 1;
  bool applyWheelRedius = false;
  sb::Ref<VehicleCustomization> ins;
  int currentWheelIndex = 0;

  /// The garage bus component created last.
  static inline sb::Ref<VehicleCustomization> instance;

  static void declareOperations(sb::OperationBuilder<VehicleCustomization>& ops);

  void awake() override;
  void start() override;

  void UpdateWheels(int wheelIndex);
};
