// The process-wide handle slot table.
#include "platform/core/handle.h"

namespace sb::detail {

std::uint32_t HandleTable::acquire(Trackable* target) {
  if (!free_.empty()) {
    std::uint32_t index = free_.back();
    free_.pop_back();
    slots_[index].target = target;
    return index;
  }
  slots_.push_back({target, 1});
  return static_cast<std::uint32_t>(slots_.size() - 1);
}

void HandleTable::release(std::uint32_t index) {
  Slot& s = slots_[index];
  s.target = nullptr;
  // Generation 0 means "empty handle"; skip it on wrap-around.
  if (++s.generation == 0) s.generation = 1;
  free_.push_back(index);
}

}  // namespace sb::detail
