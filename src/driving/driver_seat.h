// Seats the driver the player chose, dressed as stored, in the bus the level plays with.
#pragma once

#include <vector>

#include "garage/outfit_records.h"
#include "platform/core/component.h"

class GameController;

/// On the object that holds the level's driver figures (the controller's `Character` models). Until a
/// driver has been chosen the bus keeps its own driver figure.
class DriverSeat : public sb::Component {
  SB_COMPONENT(DriverSeat)
 public:
  sb::Ref<GameController> controller;
  Customization kind = Customization::chracter;
  /// In the controller's `Character` order.
  std::vector<Characters> drivers;

  void awake() override;
  void start() override;
};
