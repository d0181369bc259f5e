// A label that shows the player's gem balance ("Totalgems") as it changes.
#pragma once

#include <string>

#include "platform/core/component.h"

/// On an object with a Text.
class GemsText : public sb::Component {
  SB_COMPONENT(GemsText)
 public:
  /// Put before the number.
  std::string prefix = "Gems: ";

  void onEnable() override;
  void update() override;

 private:
  void show();
};
