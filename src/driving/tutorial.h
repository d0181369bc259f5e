// A tutorial panel of the parking scene: its button closes one panel and opens the next.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/object.h"

class tutorial : public sb::Component {
  SB_COMPONENT(tutorial)
  SB_OPERATIONS(tutorial)
 public:
  sb::Ref<sb::Object> onpnl;
  sb::Ref<sb::Object> offpnl;

  static void declareOperations(sb::OperationBuilder<tutorial>& ops);

  void start() override;

  void tatorial();
};
