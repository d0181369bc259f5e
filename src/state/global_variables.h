// The object that survives scene loads and carries the game's identifier.
#pragma once

#include <string>

#include "platform/core/component.h"

class GlobalVariables : public sb::Component {
  SB_COMPONENT(GlobalVariables)
 public:
  static inline sb::Ref<GlobalVariables> Instance;
  static inline std::string applicationID;
  static inline bool removeAdsOwned = false;

  /// The game's reverse-domain identifier, a setting of the scene.
  std::string configuredApplicationID = "com.schoolbus.game";

  void start() override;
};
