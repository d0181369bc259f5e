// The update check: two waits on the main thread; what the flow reports is not read.
#include "services/update_manager.h"

#include "platform/core/engine.h"

void UpdateManager::start() {
  appUpdateManager = &engine().service<sb::UpdateSdk>();
  startCoroutine(CheckForUpdate());
}

sb::Co UpdateManager::CheckForUpdate() {
  auto request = appUpdateManager->requestUpdateInfo();
  log().info("appUpdateInfoResult");
  // A frame-by-frame poll: g++ 12 destroys the captures of a lambda made inside a co_await twice.
  while (!request->isDone) co_await sb::NextFrame();
  if (!request->succeeded()) {
    log().error("Error appUpdateInfoResult");
    co_return;
  }
  const sb::AppUpdateInfo info = request->result;
  const sb::AppUpdateOptions options = sb::AppUpdateOptions::immediateUpdate(false);
  log().info(info.availability == sb::UpdateAvailability::UpdateAvailable ? "Update Available" : "Update Not Available");
  startCoroutine(StartImmediateUpdate(info, options));
}

sb::Co UpdateManager::StartImmediateUpdate(sb::AppUpdateInfo info, sb::AppUpdateOptions options) {
  auto operation = appUpdateManager->startUpdate(info, options);
  while (!operation->isDone) co_await sb::NextFrame();
}
