// Makes the watch-a-video button on its object pressable exactly while a rewarded ad is ready.
#pragma once

#include "platform/core/component.h"

class adAvailable : public sb::Component {
  SB_COMPONENT(adAvailable)
 public:
  /// Without a manager the button stays unpressable: there is no ad to offer.
  void update() override;
};
