// One pass over the text checks nesting and replaces overflowing numbers before nlohmann::json parses it.
#include "platform/formats/bounded_json.h"

#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace sb {
namespace {

/// Starts the text that stands in for a number too large for a double; NUL keeps it apart from any text
/// a person would type.
constexpr std::string_view kOutOfRangePrefix{"\0number out of range: ", 22};

bool isNumberChar(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

/// A double overflows only with an exponent or with more than 308 digits before the point.
bool overflowsDouble(std::string_view token) {
  if (token.find_first_of("eE") == std::string_view::npos && token.size() < 300) return false;
  const std::string copy(token);
  const double value = std::strtod(copy.c_str(), nullptr);
  return std::isinf(value);
}

/// Checks the limits; with `patched`, also copies the text there with each overflowing number replaced
/// (left empty when none was).
bool scan(std::string_view text, std::string& problem, JsonLimits limits, std::string* patched) {
  if (text.size() > limits.maxBytes) {
    problem = "larger than " + std::to_string(limits.maxBytes) + " bytes";
    return false;
  }
  std::size_t copiedUpTo = 0;
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limits.maxDepth) {
        problem = "nested deeper than " + std::to_string(limits.maxDepth) + " levels";
        return false;
      }
    } else if (c == ']' || c == '}') {
      --depth;
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      std::size_t end = i;
      while (end < text.size() && isNumberChar(text[end])) ++end;
      const std::string_view token = text.substr(i, end - i);
      if (patched && overflowsDouble(token)) {
        patched->append(text, copiedUpTo, i - copiedUpTo);
        *patched += nlohmann::json(std::string(kOutOfRangePrefix) + std::string(token)).dump();
        copiedUpTo = end;
      }
      i = end - 1;
    }
  }
  if (patched && !patched->empty()) patched->append(text, copiedUpTo, std::string_view::npos);
  return true;
}

}  // namespace

bool withinJsonLimits(std::string_view text, std::string& problem, JsonLimits limits) {
  return scan(text, problem, limits, nullptr);
}

bool parseBoundedJson(std::string_view text, nlohmann::json& out, std::string& problem, JsonLimits limits) {
  std::string patched;  // filled only when a number had to be replaced
  if (!scan(text, problem, limits, &patched)) return false;
  const std::string_view input = patched.empty() ? text : std::string_view(patched);
  out = nlohmann::json::parse(input.begin(), input.end(), nullptr, false);
  if (out.is_discarded()) {
    problem = "not valid JSON";
    return false;
  }
  return true;
}

bool isOutOfRangeNumber(const nlohmann::json& value) {
  return value.is_string() && value.get_ref<const std::string&>().starts_with(kOutOfRangePrefix);
}

}  // namespace sb
