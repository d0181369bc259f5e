// A marker on the on-screen driving controls' root; it carries no behaviour.
#pragma once

#include "platform/core/component.h"

class CommonOnScreenControl : public sb::Component {
  SB_COMPONENT(CommonOnScreenControl)
};
