// The store update service: update information and the immediate update flow, as a configurable simulation.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/service.h"
#include "platform/sdk/services_config.h"

namespace sb {

enum class UpdateAvailability { UnknownAvailability, UpdateNotAvailable, UpdateAvailable, DeveloperTriggeredUpdateInProgress };

enum class UpdateErrorCode {
  NoError,
  ApiNotAvailable,
  AppNotOwned,
  DownloadNotPresent,
  ErrorUnknown,
  ErrorUserCanceled,
  ErrorUpdateUnavailable,
  ErrorUpdateNotAllowed,
  InternalError,
  NetworkError,
};

const char* toString(UpdateAvailability availability);
const char* toString(UpdateErrorCode code);
std::optional<UpdateAvailability> updateAvailabilityFromName(std::string_view name);
std::optional<UpdateErrorCode> updateErrorCodeFromName(std::string_view name);

struct AppUpdateInfo {
  UpdateAvailability availability = UpdateAvailability::UnknownAvailability;
  int availableVersionCode = 0;
};

struct AppUpdateOptions {
  bool immediate = true;
  bool allowAssetPackDeletion = false;
  static AppUpdateOptions immediateUpdate(bool allowAssetPackDeletion) { return {true, allowAssetPackDeletion}; }
};

/// An operation of the service: done once the service's update has answered it.
template <class T>
struct UpdateOperation {
  bool isDone = false;
  UpdateErrorCode error = UpdateErrorCode::NoError;
  T result{};
  bool succeeded() const { return isDone && error == UpdateErrorCode::NoError; }
};

/// What the immediate flow ended in: the simulated store has no newer build to install.
enum class UpdateFlowOutcome { Installed, NothingToInstall, Failed };

class UpdateSdk : public Service {
 public:
  explicit UpdateSdk(Engine& engine);
  void configure(UpdateSettings settings) { settings_ = std::move(settings); }

  std::shared_ptr<UpdateOperation<AppUpdateInfo>> requestUpdateInfo();
  /// The immediate (blocking, full-screen) flow; `flowShowing()` is true while it is up.
  std::shared_ptr<UpdateOperation<UpdateFlowOutcome>> startUpdate(const AppUpdateInfo& info, const AppUpdateOptions& options);
  bool flowShowing() const { return flowShowing_; }
  int infoRequests() const { return infoRequests_; }
  int updateRequests() const { return updateRequests_; }

  void update(float dt) override;

 private:
  struct Job {
    double due;
    std::shared_ptr<UpdateOperation<AppUpdateInfo>> info;
    std::shared_ptr<UpdateOperation<UpdateFlowOutcome>> flow;
    AppUpdateInfo forFlow;
  };
  UpdateSettings settings_;
  std::vector<Job> jobs_;
  bool flowShowing_ = false;
  int infoRequests_ = 0, updateRequests_ = 0;
};

}  // namespace sb
