// The value types of the persisted key/value store and the map that holds them.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace sb {

enum class PrefType { Int, Float, String };

/// Alternatives in PrefType order, so index() converts to PrefType.
using PrefValue = std::variant<int, float, std::string>;

inline PrefType prefTypeOf(const PrefValue& value) { return static_cast<PrefType>(value.index()); }

/// Lets string_view look-ups skip building a std::string.
struct PrefKeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};

using PrefMap = std::unordered_map<std::string, PrefValue, PrefKeyHash, std::equal_to<>>;

}  // namespace sb
