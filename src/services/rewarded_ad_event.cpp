// The reward event's copy-on-write subscriber list.
#include "services/rewarded_ad_event.h"

#include <algorithm>

// Keeps subscribers in a list that is copied, changed and swapped in, so a running raise can walk
// its old list undisturbed. Ids start at 1, which leaves 0 free for callers to mean "not
// subscribed".
RewardedAdEvent::Id RewardedAdEvent::add(Handler handler, sb::Ref<sb::Component> owner) {
  auto entry = std::make_shared<Entry>();
  entry->id = ++lastId_;
  entry->handler = std::move(handler);
  entry->owned = static_cast<bool>(owner);
  entry->owner = owner;
  auto next = std::make_shared<List>(*list_);
  next->push_back(entry);
  list_ = std::move(next);
  return entry->id;
}

bool RewardedAdEvent::remove(Id id) {
  auto it = std::find_if(list_->begin(), list_->end(), [id](const auto& e) { return e->id == id; });
  if (it == list_->end()) return false;
  (*it)->removed = true;
  auto next = std::make_shared<List>(*list_);
  // The position found in the old list is valid in the copy, which has the same order.
  next->erase(next->begin() + (it - list_->begin()));
  list_ = std::move(next);
  return true;
}

void RewardedAdEvent::clear() {
  for (const auto& e : *list_) e->removed = true;
  list_ = std::make_shared<const List>();
}

void RewardedAdEvent::raise() {
  const auto snapshot = list_;
  for (const auto& e : *snapshot) {
    if (e->removed) continue;
    // owned tells a destroyed owner from a handler added without one.
    if (e->owned && !e->owner) continue;
    e->handler();
  }
}

std::size_t RewardedAdEvent::size() const { return list_->size(); }
