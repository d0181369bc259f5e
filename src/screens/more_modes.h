// The main menu's "More modes" panel: the ramp stunt course with its vehicle choice.
#pragma once

#include <vector>

#include "platform/core/component.h"

namespace sb {
class Image;
}

class MoreModes : public sb::Component {
  SB_COMPONENT(MoreModes)
  SB_OPERATIONS(MoreModes)
 public:
  /// The vehicle buttons' backgrounds, by "PlayerIndex"; the chosen one is highlighted.
  std::vector<sb::Ref<sb::Image>> vehicleButtons;

  static void declareOperations(sb::OperationBuilder<MoreModes>& ops);

  void start() override;

  void ChooseVehicle(int index);
  void Show();
  void Hide();

 private:
  void highlight();
};
