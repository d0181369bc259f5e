// JSON reading with limits: a nesting depth and a size that no save file of ours comes near.
#pragma once

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace sb {

struct JsonLimits {
  /// Deepest nesting of arrays and objects accepted, in levels; deeper would risk the stack of any
  /// recursive printer or walker.
  int maxDepth = 32;
  /// Largest text accepted, in bytes.
  std::size_t maxBytes = std::size_t{16} << 20;
};

/// Parses `text` into `out`. False, with `problem` saying why ("not valid JSON", "nested deeper than 32
/// levels", "larger than N bytes"), when the text as a whole is unusable. A number too large for a double
/// does not spoil the file: it is read as a stand-in that isOutOfRangeNumber() recognises, so that only
/// the one value holding it is refused.
bool parseBoundedJson(std::string_view text, nlohmann::json& out, std::string& problem, JsonLimits limits = {});

/// False, with `problem` set, when `text` is larger or nested deeper than `limits` allow, whether or not it
/// is valid JSON: such a file is not a person's typo but something no one could mend by hand.
bool withinJsonLimits(std::string_view text, std::string& problem, JsonLimits limits = {});

/// True for the stand-in of a number too large for a double.
bool isOutOfRangeNumber(const nlohmann::json& value);

}  // namespace sb
