// The reward event's copy-on-write subscriber list.
#include "services/rewarded_ad_event.h"

#include <algorithm>

RewardedAdEvent::Id RewardedAdEvent::add(Handler handler, sb::Ref<sb::Component> owner) {
  auto entry = std::make_shared<Entry>();
  entry->id = ++lastId_;
  entry->handler = std::move(handler);
  entry->owned = static_cast<bool>(owner);
  entry->owner = owner;
  auto old = list_.load();
  for (;;) {
    auto next = std::make_shared<List>(*old);
    next->push_back(entry);
    if (list_.compare_exchange_weak(old, std::shared_ptr<const List>(std::move(next)))) return entry->id;
  }
}

bool RewardedAdEvent::remove(Id id) {
  auto old = list_.load();
  for (;;) {
    auto it = std::find_if(old->begin(), old->end(), [id](const auto& e) { return e->id == id; });
    if (it == old->end()) return false;
    auto next = std::make_shared<List>(*old);
    next->erase(next->begin() + (it - old->begin()));
    if (list_.compare_exchange_weak(old, std::shared_ptr<const List>(std::move(next)))) {
      (*it)->removed = true;
      return true;
    }
  }
}

void RewardedAdEvent::clear() {
  auto old = list_.exchange(std::make_shared<const List>());
  for (const auto& e : *old) e->removed = true;
}

void RewardedAdEvent::raise() {
  const auto snapshot = list_.load();
  for (const auto& e : *snapshot) {
    if (e->removed) continue;
    if (e->owned && !e->owner) continue;
    e->handler();
  }
}

std::size_t RewardedAdEvent::size() const { return list_.load()->size(); }
