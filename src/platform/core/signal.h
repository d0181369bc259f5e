// A multicast event whose handlers may subscribe or unsubscribe while it is being raised.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace sb {

template <class... Args>
class Signal {
 public:
  using Handler = std::function<void(Args...)>;
  using Token = std::uint64_t;

  /// `owner` lets a component remove all of its handlers at once (pass `this`).
  Token subscribe(Handler handler, const void* owner = nullptr) {
    Token t = next_++;
    handlers_.push_back({t, owner, std::move(handler), false});
    return t;
  }
  void unsubscribe(Token token) {
    for (auto& h : handlers_)
      if (h.token == token) h.removed = true;
    tidy();
  }
  void unsubscribeOwner(const void* owner) {
    for (auto& h : handlers_)
      if (h.owner == owner) h.removed = true;
    tidy();
  }
  /// Handlers added during the raise wait for the next one; handlers removed during it are skipped.
  void raise(Args... args) {
    ++raising_;
    const std::size_t n = handlers_.size();
    for (std::size_t i = 0; i < n; ++i) {
      if (handlers_[i].removed) continue;
      Handler h = handlers_[i].fn;  // a copy: the list may grow while it runs
      h(args...);
    }
    --raising_;
    tidy();
  }
  std::size_t size() const {
    std::size_t n = 0;
    for (const auto& h : handlers_) n += h.removed ? 0 : 1;
    return n;
  }

 private:
  struct Entry {
    Token token;
    const void* owner;
    Handler fn;
    bool removed;
  };
  void tidy() {
    if (raising_ == 0) std::erase_if(handlers_, [](const Entry& e) { return e.removed; });
  }
  std::vector<Entry> handlers_;
  Token next_ = 1;
  int raising_ = 0;
};

}  // namespace sb
