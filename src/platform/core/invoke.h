// Delayed and repeating calls of a component's operation by name, in scaled time.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/handle.h"

namespace sb {
class Component;
class Time;
class Log;
}  // namespace sb

namespace sb::detail {

class InvokeScheduler {
 public:
  InvokeScheduler(const Time& time, Log& log) : time_(time), log_(log) {}

  void add(Component& owner, std::string name, float delay, float period);
  void cancel(const Component& owner);
  void cancel(const Component& owner, std::string_view name);
  bool pending(const Component& owner) const;
  bool pending(const Component& owner, std::string_view name) const;
  /// Fires every call that is due: once per frame each, a repeating call then moves on by its period.
  void runDue();
  std::size_t size() const;

 private:
  struct Entry {
    Ref<Component> owner;
    std::string name;
    double at;
    float period;  // < 0: once
    bool cancelled = false;
  };
  const Time& time_;
  Log& log_;
  std::vector<Entry> entries_;
};

}  // namespace sb::detail
