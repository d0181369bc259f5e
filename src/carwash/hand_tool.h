// The test drive's gas pedal: a press and a release of the pointer, handed to the vehicle stage.
#pragma once

#include "platform/core/component.h"
#include "platform/ui/pointer_event.h"

class GasPedal : public sb::Component {
  SB_COMPONENT(GasPedal)
 public:
  void onPointerDown(const sb::PointerEventData& e) override;
  void onPointerUp(const sb::PointerEventData& e) override;
};
