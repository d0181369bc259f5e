// The analytics service: a dependency check that completes off the main thread, and events kept as JSON lines.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/service.h"
#include "platform/sdk/services_config.h"

namespace sb {

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdating,
  UnavailableUpdaterequired,
  UnavailableOther,
};
const char* toString(DependencyStatus status);
std::optional<DependencyStatus> dependencyStatusFromName(std::string_view name);

/// One event as it was handed over: a name and at most one parameter.
struct AnalyticsEvent {
  std::string name;
  std::string parameter;  ///< empty when the event has none
  std::variant<std::monostate, std::string, std::int64_t> value;
};

class AnalyticsSdk : public Service {
 public:
  /// The service's own name of the standard level-name parameter.
  static constexpr const char* kParameterLevelName = "level_name";

  explicit AnalyticsSdk(Engine& engine);
  ~AnalyticsSdk() override;

  void configure(AnalyticsSettings settings) { settings_ = std::move(settings); }

  /// Runs the check on a worker thread; `done` runs on the main thread, in update, once the worker has
  /// finished and the configured time has passed (so a run is the same frame for frame).
  void checkAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
  bool checkPending() const { return check_.valid(); }

  void logEvent(const std::string& name);
  void logEvent(const std::string& name, const std::string& parameter, const std::string& value);
  void logEvent(const std::string& name, const std::string& parameter, std::int64_t value);

  const std::vector<AnalyticsEvent>& events() const { return events_; }
  /// Events named `name`.
  std::size_t count(std::string_view name) const;
  std::filesystem::path file() const;

  void update(float dt) override;

 private:
  void record(AnalyticsEvent event);

  AnalyticsSettings settings_;
  std::vector<AnalyticsEvent> events_;
  std::future<DependencyStatus> check_;
  std::function<void(DependencyStatus)> checkDone_;
  double checkDue_ = 0;
  bool fileFailed_ = false;
};

}  // namespace sb
