// Puts its object under the level's drop-position marker when it starts.
#pragma once

#include "platform/core/component.h"

class GoToDropPos : public sb::Component {
  SB_COMPONENT(GoToDropPos)
 public:
  void start() override;
};
