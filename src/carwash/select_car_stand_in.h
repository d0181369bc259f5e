// A small car selection until the real carousel comes: the vehicle's name, the star total and the stars just won.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/handle.h"

namespace sb {
class Text;
}

/// Steps `ItemsSlider::ActiveItemNo` through the catalogue and opens "Gameplay" for the shown vehicle.
class SelectCarStandIn : public sb::Component {
  SB_COMPONENT(SelectCarStandIn)
  SB_OPERATIONS(SelectCarStandIn)
 public:
  sb::Ref<sb::Text> vehicleName;
  sb::Ref<sb::Text> stars;
  /// The vehicles' templates in catalogue order, and where the chosen one is shown.
  std::vector<sb::Prefab> vehicles;
  sb::Ref<sb::Object> preview;

  static void declareOperations(sb::OperationBuilder<SelectCarStandIn>& ops);

  void start() override;

  void Next();
  void Prev();
  void Play();

 private:
  void show();
  int won_ = 0;
};
