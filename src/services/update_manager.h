// Asks the store's update service once per start whether a newer version exists, then runs its immediate flow.
#pragma once

#include "platform/core/component.h"
#include "platform/sdk/update_sdk.h"

class UpdateManager : public sb::Component {
  SB_COMPONENT(UpdateManager)
 public:
  void start() override;

 private:
  sb::Co CheckForUpdate();
  sb::Co StartImmediateUpdate(sb::AppUpdateInfo info, sb::AppUpdateOptions options);

  sb::UpdateSdk* appUpdateManager = nullptr;  // a service: it outlives every component
};
