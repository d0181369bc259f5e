// UI events: bindings to named operations, as scenes make them, plus listeners added at run time.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/operations.h"

namespace sb {

/// One binding of an event to an operation of a component. A fixed binding passes `arg`; a dynamic one
/// passes the event's payload instead.
struct UiBinding {
  Ref<Component> target;
  std::string operation;
  Arg arg;
  bool dynamic = false;
};

using UiListenerId = int;

namespace detail {
template <class P>
struct UiCall {
  using Type = std::function<void(P)>;
};
template <>
struct UiCall<void> {
  using Type = std::function<void()>;
};
}  // namespace detail

/// An event with payload P (void for none). Raising it is safe while listeners are added or removed:
/// a listener added during a raise first hears the next one, a removed one is not called again.
template <class P>
class BasicUiEvent {
  using Call = typename detail::UiCall<P>::Type;

 public:
  std::vector<UiBinding> bindings;

  /// Binds an operation with a fixed argument (none by default).
  void bind(Component& target, std::string operation, Arg arg = {}) {
    bindings.push_back({Ref<Component>(target), std::move(operation), std::move(arg), false});
  }
  /// Binds an operation that receives the payload.
  void bindDynamic(Component& target, std::string operation) {
    bindings.push_back({Ref<Component>(target), std::move(operation), {}, true});
  }

  UiListenerId addListener(Call call) {
    auto entry = std::make_shared<Entry>(Entry{++lastId_, std::move(call), false});
    listeners_.push_back(entry);
    return entry->id;
  }
  /// False when no listener has that id.
  bool removeListener(UiListenerId id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
      if ((*it)->id == id) {
        (*it)->removed = true;
        listeners_.erase(it);
        return true;
      }
    return false;
  }
  void removeAllListeners() {
    for (auto& e : listeners_) e->removed = true;
    listeners_.clear();
  }
  std::size_t listenerCount() const { return listeners_.size(); }

  /// Bindings first, in order (a destroyed target is skipped), then the listeners.
  template <class... A>
  void invoke(A&&... payload) {
    static_assert(sizeof...(A) == (std::is_void_v<P> ? 0 : 1));
    const auto persistent = bindings;  // a bound operation may rebind the event
    for (const UiBinding& b : persistent) {
      Component* c = b.target.get();
      if (!c) continue;
      if constexpr (std::is_void_v<P>)
        c->call(b.operation, b.arg);
      else
        c->call(b.operation, b.dynamic ? toArg(payload...) : b.arg);
    }
    const auto snapshot = listeners_;
    for (const auto& e : snapshot)
      if (!e->removed) e->call(payload...);
  }

 private:
  struct Entry {
    UiListenerId id;
    Call call;
    bool removed;
  };
  template <class V>
  static Arg toArg(const V& v) {
    return Arg(P(v));
  }

  std::vector<std::shared_ptr<Entry>> listeners_;
  UiListenerId lastId_ = 0;
};

using UiEvent = BasicUiEvent<void>;
using UiFloatEvent = BasicUiEvent<float>;
using UiBoolEvent = BasicUiEvent<bool>;
using UiStringEvent = BasicUiEvent<std::string>;

}  // namespace sb
