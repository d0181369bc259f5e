// Keeps the screen on for the whole run; its object survives scene loads.
#pragma once

#include "platform/core/component.h"

class NeverSleep : public sb::Component {
  SB_COMPONENT(NeverSleep)
 public:
  void awake() override;

 private:
  /// The object that already survives; a scene opened again does not pile up copies.
  static inline sb::Ref<NeverSleep> kept_;
};
