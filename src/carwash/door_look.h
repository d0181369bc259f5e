// The second garage's exit door: it rolls up once its animator takes the trigger "tOpen".
#pragma once

#include "platform/core/component.h"

class DoorLook : public sb::Component {
  SB_COMPONENT(DoorLook)
 public:
  /// metres the door rises when open
  float rise = 1.9f;
  /// seconds to open
  float openSeconds = 1;
  void start() override;
  void update() override;

 private:
  float closedY_ = 0;
  float open_ = 0;
};
