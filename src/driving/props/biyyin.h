// A marker on scene objects; it carries no behaviour.
#pragma once

#include "platform/core/component.h"

class biyyin : public sb::Component {
  SB_COMPONENT(biyyin)
};
