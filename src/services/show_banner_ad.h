// Takes the banner down when the object that carries this placement goes away.
#pragma once

#include "platform/core/component.h"

class ShowBannerAd : public sb::Component {
  SB_COMPONENT(ShowBannerAd)
 public:
  /// Set in the scene; nothing depends on it.
  bool onEnable = true;

  void onDisable() override;
};
