// Operations a component declares once by name, so that buttons, messages and delayed calls can reach them.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace sb {

class Component;
class Object;

/// The argument a binding passes: none, a whole number, a float, a text, a flag or an object.
using Arg = std::variant<std::monostate, int, float, std::string, bool, Object*>;

/// Name → call. Built once per component class by `T::declareOperations`.
class OperationTable {
 public:
  using Call = std::function<void(Component&, const Arg&)>;
  void add(std::string name, Call call) { calls_[std::move(name)] = std::move(call); }
  const Call* find(std::string_view name) const {
    auto it = calls_.find(std::string(name));
    return it == calls_.end() ? nullptr : &it->second;
  }
  bool has(std::string_view name) const { return find(name) != nullptr; }

 private:
  std::unordered_map<std::string, Call> calls_;
};

namespace detail {
template <class A>
std::decay_t<A> argAs(const Arg& arg) {
  using D = std::decay_t<A>;
  if (auto* v = std::get_if<D>(&arg)) return *v;
  if constexpr (std::is_same_v<D, float>) {
    if (auto* i = std::get_if<int>(&arg)) return static_cast<float>(*i);
  } else if constexpr (std::is_same_v<D, int>) {
    if (auto* f = std::get_if<float>(&arg)) return static_cast<int>(*f);
  } else if constexpr (std::is_same_v<D, bool>) {
    if (auto* i = std::get_if<int>(&arg)) return *i != 0;
  }
  return D{};
}
}  // namespace detail

/// Typed front of an OperationTable for one component class.
template <class T>
class OperationBuilder {
 public:
  explicit OperationBuilder(OperationTable& table) : table_(table) {}

  OperationBuilder& add(std::string name, void (T::*fn)()) {
    table_.add(std::move(name), [fn](Component& c, const Arg&) { (static_cast<T&>(c).*fn)(); });
    return *this;
  }
  template <class A>
  OperationBuilder& add(std::string name, void (T::*fn)(A)) {
    table_.add(std::move(name),
               [fn](Component& c, const Arg& a) { (static_cast<T&>(c).*fn)(detail::argAs<A>(a)); });
    return *this;
  }

 private:
  OperationTable& table_;
};

template <class T>
const OperationTable& operationTableOf() {
  static const OperationTable table = [] {
    OperationTable t;
    OperationBuilder<T> builder(t);
    T::declareOperations(builder);
    return t;
  }();
  return table;
}

}  // namespace sb

/// Names a component class for logs and lookups.
#define SB_COMPONENT(T)                                               \
 public:                                                              \
  static constexpr std::string_view kTypeName = #T;                   \
  std::string_view typeName() const override { return kTypeName; }

/// Publishes `static void declareOperations(sb::OperationBuilder<T>&)` of a component class.
#define SB_OPERATIONS(T)                                                               \
 public:                                                                               \
  const sb::OperationTable* operations() const override { return &sb::operationTableOf<T>(); }
