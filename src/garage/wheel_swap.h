// Fits a wheel set of the catalogue onto a vehicle, or gives it back its own wheels.
#pragma once

#include <vector>

#include "platform/core/handle.h"

namespace sb {
class Engine;
class Object;
class VehicleController;
}  // namespace sb

class WheelCatalogue;

/// The parts of a bus that a swap touches; the customizers hold them.
struct WheelSwapParts {
  const std::vector<sb::Ref<sb::Object>>& defaultWheels;
  const std::vector<sb::Ref<sb::Object>>& defaultBreaks;
  std::vector<sb::Ref<sb::Object>>& spawnedWheels;
  /// Scale of a spawned wheel against its template.
  float wheelsScale;
  bool applyWheelRedius;
};

/// The set to fit: `wheelIndex` when the catalogue has it, else 0 (logged).
int checkedWheelIndex(sb::Engine& engine, const WheelCatalogue* catalogue, int wheelIndex);
/// Steps 3 to 5 of a swap: clears the last spawned wheels, then fits set `wheelIndex` (already checked).
void swapWheels(sb::Engine& engine, sb::VehicleController& vehicle, const WheelCatalogue* catalogue, int wheelIndex,
                WheelSwapParts parts);
