// A multicast callback without arguments whose subscriber list is replaced whole on every change.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/component.h"

/// Raising works on the list as it was when the raise began: a handler added meanwhile first hears the
/// next raise, a handler removed meanwhile is not called again, and no change loses another subscriber.
class RewardedAdEvent {
 public:
  using Handler = std::function<void()>;
  using Id = std::uint64_t;

  /// With an owner, the handler is skipped once the owner is destroyed.
  Id add(Handler handler, sb::Ref<sb::Component> owner = {});
  /// False when no subscriber has that id.
  bool remove(Id id);
  void clear();
  void raise();
  std::size_t size() const;
  bool empty() const { return size() == 0; }

 private:
  struct Entry {
    Id id;
    Handler handler;
    sb::Ref<sb::Component> owner;
    bool owned;
    bool removed = false;
  };
  using List = std::vector<std::shared_ptr<Entry>>;
  // Everything runs on the main thread; a raise holds its own reference to the list it walks.
  std::shared_ptr<const List> list_ = std::make_shared<const List>();
  Id lastId_ = 0;
};
