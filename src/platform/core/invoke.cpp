// Delayed and repeating calls by name.
#include "platform/core/invoke.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/time.h"

namespace sb::detail {

namespace {
/// Frame times add up in binary fractions; a call due at 0.1 s must not miss its sixth 60 Hz frame.
constexpr double kTimeSlack = 1e-6;  // seconds
}  // namespace

void InvokeScheduler::add(Component& owner, std::string name, float delay, float period) {
  entries_.push_back({Ref<Component>(owner), std::move(name), time_.time() + std::max(0.f, delay), period});
}

void InvokeScheduler::cancel(const Component& owner) {
  for (auto& e : entries_)
    if (e.owner.get() == &owner) e.cancelled = true;
}

void InvokeScheduler::cancel(const Component& owner, std::string_view name) {
  for (auto& e : entries_)
    if (e.owner.get() == &owner && e.name == name) e.cancelled = true;
}

bool InvokeScheduler::pending(const Component& owner) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return !e.cancelled && e.owner.get() == &owner; });
}

bool InvokeScheduler::pending(const Component& owner, std::string_view name) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return !e.cancelled && e.owner.get() == &owner && e.name == name;
  });
}

std::size_t InvokeScheduler::size() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.cancelled; }));
}

void InvokeScheduler::runDue() {
  const double now = time_.time();
  // Calls added while firing wait for a later pass.
  const std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (entries_[i].cancelled || now + kTimeSlack < entries_[i].at) continue;
    Component* owner = entries_[i].owner.get();
    if (!owner || owner->destroyed()) {
      entries_[i].cancelled = true;
      continue;
    }
    std::string name = entries_[i].name;
    if (entries_[i].period < 0) {
      entries_[i].cancelled = true;
    } else {
      // A period of 0 would fire forever within one frame; it fires once per frame instead.
      entries_[i].at = entries_[i].period > 0 ? entries_[i].at + entries_[i].period : now;
      if (entries_[i].at <= now && entries_[i].period > 0) entries_[i].at = now + entries_[i].period;
    }
    const OperationTable* ops = owner->operations();
    if (!ops || !ops->has(name)) {
      log_.error("Trying to Invoke method: " + std::string(owner->typeName()) + "." + name +
                 " couldn't be called.");
      continue;
    }
    // `entries_` may grow inside the call: keep no reference across it.
    guarded(*owner, name, [&] { (*ops->find(name))(*owner, {}); });
  }
  std::erase_if(entries_, [](const Entry& e) { return e.cancelled; });
}

}  // namespace sb::detail
