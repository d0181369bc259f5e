// The simulated store update service: answers come from the settings after a delay in real time.
#include "platform/sdk/update_sdk.h"

#include "platform/core/engine.h"

namespace sb {
namespace {

// Simulates a store's update service by queuing each request as a job and answering it from
// update() once its delay has passed. Callers hold a shared operation and poll it; the job holds
// the same object, so the answer arrives even if time passes between frames. Information requests
// are answered from the settings, while an update flow is judged by the information the caller
// passed in. The name tables translate between configured text and enum values, and their order
// must match the enums in the header.
constexpr const char* kAvailabilityNames[] = {"UnknownAvailability", "UpdateNotAvailable", "UpdateAvailable",
                                              "DeveloperTriggeredUpdateInProgress"};
// Indexed by UpdateErrorCode, so a new code has to be added here at the same position as in the
// enum.
constexpr const char* kErrorNames[] = {"NoError",          "ApiNotAvailable",      "AppNotOwned",
                                       "DownloadNotPresent", "ErrorUnknown",        "ErrorUserCanceled",
                                       "ErrorUpdateUnavailable", "ErrorUpdateNotAllowed", "InternalError",
                                       "NetworkError"};

// The position in the table is the enum value, so "AppNotOwned" at index 2 becomes the enumerator
// with value 2. The match is exact, including case.
template <class E, std::size_t N>
std::optional<E> fromName(const char* const (&names)[N], std::string_view name) {
  for (std::size_t i = 0; i < N; ++i)
    if (name == names[i]) return static_cast<E>(i);
  return std::nullopt;
}

}  // namespace

// The value indexes the table unchecked, so it must be a declared enumerator.
const char* toString(UpdateAvailability a) { return kAvailabilityNames[static_cast<int>(a)]; }
const char* toString(UpdateErrorCode c) { return kErrorNames[static_cast<int>(c)]; }
std::optional<UpdateAvailability> updateAvailabilityFromName(std::string_view n) {
  return fromName<UpdateAvailability>(kAvailabilityNames, n);
}
std::optional<UpdateErrorCode> updateErrorCodeFromName(std::string_view n) {
  return fromName<UpdateErrorCode>(kErrorNames, n);
}

// Takes a copy of the update section at creation; after that only configure() changes it.
UpdateSdk::UpdateSdk(Engine& engine) : Service(engine), settings_(engine.service<ServicesSettings>().config().update) {}

// The due time is fixed now, but the answer is built from the settings in force when the job falls
// due, so a configure() in between changes it. Even with a delay of 0 the operation is not done
// until a later update().
std::shared_ptr<UpdateOperation<AppUpdateInfo>> UpdateSdk::requestUpdateInfo() {
  ++infoRequests_;
  auto op = std::make_shared<UpdateOperation<AppUpdateInfo>>();
  jobs_.push_back({engine().time().realtimeSinceStartup() + settings_.requestSeconds, op, nullptr, {}});
  return op;
}

std::shared_ptr<UpdateOperation<UpdateFlowOutcome>> UpdateSdk::startUpdate(const AppUpdateInfo& info,
                                                                           const AppUpdateOptions&) {
  ++updateRequests_;
  auto op = std::make_shared<UpdateOperation<UpdateFlowOutcome>>();
  // The flow counts as showing only when there is something to offer; otherwise the job just runs
  // its delay and fails.
  if (info.availability == UpdateAvailability::UpdateAvailable ||
      info.availability == UpdateAvailability::DeveloperTriggeredUpdateInProgress)
    flowShowing_ = true;
  jobs_.push_back({engine().time().realtimeSinceStartup() + settings_.requestSeconds, nullptr, op, info});
  return op;
}

void UpdateSdk::update(float) {
  const double now = engine().time().realtimeSinceStartup();
  std::vector<Job> due;
  // Jobs are answered in the order they were requested, not sorted by due time.
  std::erase_if(jobs_, [&](Job& j) {
    if (j.due > now) return false;
    due.push_back(std::move(j));
    return true;
  });
  for (Job& j : due) {
    if (j.info) {
      auto availability = updateAvailabilityFromName(settings_.availability);
      auto error = updateErrorCodeFromName(settings_.errorCode);
      // The names come from free text in the settings, so this is where a misspelled one surfaces,
      // as a failed request.
      if (!availability || !error) {
        engine().log().warning("update service: the configured availability \"" + settings_.availability +
                               "\" or error code \"" + settings_.errorCode + "\" is unknown; the request fails");
        j.info->error = UpdateErrorCode::InternalError;
      } else {
        j.info->error = *error;
        // With any other error the result keeps its initial UnknownAvailability and 0. The
        // configured version code is passed on only for UpdateAvailable; with UpdateNotAvailable
        // and a code of 2, the caller gets 0.
        if (*error == UpdateErrorCode::NoError)
          j.info->result = {*availability, *availability == UpdateAvailability::UpdateAvailable
                                               ? settings_.availableVersionCode
                                               : 0};
      }
      j.info->isDone = true;
    } else if (j.flow) {
      const bool offered = j.forFlow.availability == UpdateAvailability::UpdateAvailable ||
                           j.forFlow.availability == UpdateAvailability::DeveloperTriggeredUpdateInProgress;
      if (offered) {
        // A desktop build installs nothing itself: the flow says so and gets out of the way.
        engine().log().info("update service: version " + std::to_string(j.forFlow.availableVersionCode) +
                            " is offered; install it from the download page");
        // The error stays NoError, so succeeded() is true although nothing was installed; callers
        // must look at the result to tell.
        j.flow->result = UpdateFlowOutcome::NothingToInstall;
      } else {
        j.flow->error = UpdateErrorCode::ErrorUpdateUnavailable;
        j.flow->result = UpdateFlowOutcome::Failed;
      }
      flowShowing_ = false;
      j.flow->isDone = true;
    }
  }
}

}  // namespace sb
