// The look of a level bus: puts on the paint texture and wheel set stored in the garage when the bus starts.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/component.h"

namespace sb {
class MeshRenderer;
class Texture;
class VehicleController;
}  // namespace sb

class VehicleCustomization;

class Customizer : public sb::Component {
  SB_COMPONENT(Customizer)
 public:
  sb::Ref<VehicleCustomization> vc;
  int selectedWheel = 0;
  int selectedTexture = 0;
  std::vector<sb::Ref<sb::Object>> defaultWheels;
  std::vector<sb::Ref<sb::Object>> defaultBreaks;
  /// The paint textures, in the garage's order for this bus.
  std::vector<std::shared_ptr<sb::Texture>> tex;
  sb::Ref<sb::MeshRenderer> meshReder;
  sb::Ref<sb::VehicleController> vehicleController;
  std::vector<sb::Ref<sb::Object>> spawnedWheels;
  /// Size of a fitted wheel against its template.
  float wheelsScale = 1;
  bool applyWheelRedius = false;
  int currentWheelIndex = 0;

  void start() override;

  void LoadCustomization();
  void UpdateWheels(int wheelIndex);
  void UpdateBodyTexture(int clrIndex);
};
