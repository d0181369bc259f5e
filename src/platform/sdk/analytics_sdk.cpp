// The analytics service: events go to memory and, one JSON object per line, to analytics.jsonl.
#include "platform/sdk/analytics_sdk.h"

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/store/safe_file.h"

namespace sb {
namespace {

// Keeps analytics events in memory, appends them to a file as JSON lines, and answers a dependency
// check with a status taken from the settings. The logEvent overloads all pass through record,
// which stores the event before it tries the file. The check takes two steps:
// checkAndFixDependenciesAsync starts a worker and sets a due time, and update hands the status to
// the handler once that time has passed.
constexpr const char* kStatusNames[] = {
    "Available",           "UnavailableDisabled", "UnavailableInvalid",        "UnavailableMissing",
    "UnavailablePermission", "UnavailableUpdating", "UnavailableUpdaterequired", "UnavailableOther",
};

}  // namespace

// Indexed by the enumerator's value, so kStatusNames has to keep the order of DependencyStatus.
const char* toString(DependencyStatus status) { return kStatusNames[static_cast<int>(status)]; }

std::optional<DependencyStatus> dependencyStatusFromName(std::string_view name) {
  for (int i = 0; i < static_cast<int>(std::size(kStatusNames)); ++i)
    if (name == kStatusNames[i]) return static_cast<DependencyStatus>(i);
  return std::nullopt;
}

AnalyticsSdk::AnalyticsSdk(Engine& engine)
    : Service(engine), settings_(engine.service<ServicesSettings>().config().analytics) {}

AnalyticsSdk::~AnalyticsSdk() {
  if (check_.valid()) check_.wait();
}

void AnalyticsSdk::checkAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
  if (check_.valid()) check_.wait();  // one check at a time; the earlier one's answer is dropped
  std::string name = settings_.dependencyStatus;
  auto status = dependencyStatusFromName(name);
  if (!status) {
    engine().log().warning("analytics: unknown dependency status \"" + name + "\"; UnavailableOther is used");
    status = DependencyStatus::UnavailableOther;
  }
  const DependencyStatus result = *status;
  // The worker gets its own copy of the status and touches no member, so no locking is needed.
  check_ = std::async(std::launch::async, [result] { return result; });
  checkDone_ = std::move(done);
  checkDue_ = engine().time().realtimeSinceStartup() + settings_.checkSeconds;
}

void AnalyticsSdk::update(float) {
  if (!check_.valid() || engine().time().realtimeSinceStartup() < checkDue_) return;
  // The worker's part is tiny; waiting for it here keeps the delivery frame independent of thread timing.
  const DependencyStatus status = check_.get();
  // Moved out before the call so that the handler may start another check; clearing checkDone_
  // afterwards would wipe the new handler.
  auto done = std::move(checkDone_);
  checkDone_ = nullptr;
  if (!done) return;
  try {
    done(status);
  } catch (const std::exception& e) {
    engine().log().error(std::string("analytics: the dependency check handler failed: ") + e.what());
  }
}

void AnalyticsSdk::logEvent(const std::string& name) { record({name, {}, {}}); }

void AnalyticsSdk::logEvent(const std::string& name, const std::string& parameter, const std::string& value) {
  record({name, parameter, value});
}

void AnalyticsSdk::logEvent(const std::string& name, const std::string& parameter, std::int64_t value) {
  record({name, parameter, value});
}

std::size_t AnalyticsSdk::count(std::string_view name) const {
  std::size_t n = 0;
  for (const auto& e : events_) n += e.name == name;
  return n;
}

std::filesystem::path AnalyticsSdk::file() const {
  const auto& folder = engine().application().persistentDataPath();
  return folder.empty() ? std::filesystem::path{} : folder / "analytics.jsonl";
}

// Memory comes first, so events and count include the event even when the file cannot be written.
// Text that is not valid UTF-8 gets replacement characters in the file instead of making dump
// throw.
void AnalyticsSdk::record(AnalyticsEvent event) {
  events_.push_back(event);
  const auto path = file();
  // After one failed append fileFailed_ ends all further attempts, so the error is logged once
  // rather than per event.
  if (!settings_.writeFile || path.empty() || fileFailed_) return;
  nlohmann::json line = {{"frame", engine().time().frameCount()}, {"name", event.name}};
  // An event without a parameter holds monostate, matches neither test and gets no "params".
  // Parameter "level" with the integer 3 gives "params":{"level":3}, a number and not a string.
  if (auto* s = std::get_if<std::string>(&event.value)) line["params"] = {{event.parameter, *s}};
  if (auto* i = std::get_if<std::int64_t>(&event.value)) line["params"] = {{event.parameter, *i}};
  // An append-only log: a line torn by a crash costs that one event, and readers skip what does not parse.
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
  if (!appendToSaveFile(path, text, engine().log())) {
    fileFailed_ = true;
    engine().log().error("analytics: cannot append to " + path.string() + "; events stay in memory only");
  }
}

}  // namespace sb
