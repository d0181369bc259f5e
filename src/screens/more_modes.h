// The main menu's "More modes" hub: the ramp stunt course with its vehicle choice, and the other modes' screens.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/service.h"

namespace sb {
class Image;
}

/// Per engine: whether the player left the main menu through the hub, so that the menu opens with the hub
/// again when they come back. A trip that reaches the level list leads into the bus game and ends it.
class HubReturn : public sb::Service {
 public:
  explicit HubReturn(sb::Engine& engine) : Service(engine) {}
  void sceneLoaded() override;
  /// True once (then false) when the player comes back from a trip the hub started.
  bool takeReturn();
  void leftThroughHub() { away_ = true; }

 private:
  bool away_ = false;
};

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
  /// Opens a screen by its scene name; one this build lacks is logged and the hub stays.
  void OpenScreen(std::string scene);
  /// The stunt level list: "World" 1, "FreeMode" 0.
  void StuntLevels();
  /// Free drive through its loader: "FreeMode" 1.
  void FreeDrive();

 private:
  void highlight();
};
