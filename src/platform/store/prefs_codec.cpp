// Writes the prefs file by hand (fast, byte-exact) and reads it back through nlohmann::json.
#include "platform/store/prefs_codec.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/formats/bounded_json.h"
#include <unordered_set>
#include <vector>

namespace sb {
namespace {

using nlohmann::json;

/// Skipped-entry lines logged per file before the rest are only counted (lines).
constexpr std::size_t kMaxSkipLines = 20;

/// Length of the well-formed UTF-8 sequence at `i`, or 0 (overlong forms, surrogates and values past
/// U+10FFFF are ill-formed, as the JSON reader also holds).
std::size_t utf8Length(std::string_view s, std::size_t i) {
  // Bytes are compared as unsigned: where char is signed, 0xC3 would be negative and pass the
  // ASCII test below.
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char lead = byte(i);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  // Bounds for the second byte alone; later bytes always range over 0x80 to 0xBF. Four lead bytes
  // narrow them: after 0xE0 a second byte under 0xA0 would encode a value below U+0800 (overlong),
  // after 0xED one above 0x9F a surrogate, after 0xF0 one under 0x90 a value below U+10000, and
  // after 0xF4 one above 0x8F a value past U+10FFFF.
  unsigned char low = 0x80, high = 0xBF;
  // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII; they fall
  // through to the 0 at the end, as stray continuation bytes do.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // Must come before the continuation bytes are looked at: a sequence cut off by the end of the
  // text counts as ill-formed and is not read past.
  if (i + length > s.size()) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k)
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  return length;
}

// Steps from sequence to sequence, so a continuation byte is never taken for a lead byte. Empty
// text is valid.
bool isValidUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    std::size_t n = utf8Length(s, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

/// Readable stand-in for text that is not UTF-8: each stray byte becomes U+FFFD.
std::string lossyUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    std::size_t n = utf8Length(s, i);
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      // Only one byte is given up, so decoding picks up again at the next good lead: E2 82 41
      // gives two U+FFFD and then "A". The result can be up to three times as long as the input.
      ++i;
    } else {
      out.append(s, i, n);
      i += n;
    }
  }
  return out;
}

/// Appends `s` (well-formed UTF-8) as a JSON string literal.
void appendString(std::string& out, std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  std::size_t run = 0;  // start of the bytes that need no escape, copied in one go
  for (std::size_t i = 0; i < s.size(); ++i) {
    auto u = static_cast<unsigned char>(s[i]);
    // Bytes from 0x80 up pass through unescaped, which is why the text must already be well-formed
    // UTF-8. DEL (0x7F) is escaped although JSON does not demand it.
    if (u >= 0x20 && u != 0x7F && u != '"' && u != '\\') continue;
    // Flushes the plain bytes before this one, none if two escapes are adjacent, and restarts the
    // run after it.
    out.append(s, run, i - run);
    run = i + 1;
    switch (u) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      default:
        out += "\\u00";
        out += kHex[u >> 4];
        out += kHex[u & 0xF];
    }
  }
  // The last run has no escape after it to flush it; for text without escapes this is the whole
  // string.
  out.append(s, run, s.size() - run);
  out += '"';
}

// Two lower-case digits a byte, high half first, so "A" followed by 0xFF becomes "41ff". The
// output holds nothing that JSON must escape, so appendEntry puts it between quotes directly.
std::string toHex(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char c : bytes) {
    auto u = static_cast<unsigned char>(c);
    out += kHex[u >> 4];
    out += kHex[u & 0xF];
  }
  return out;
}

// Inverse of toHex that also takes upper-case digits. An odd length or any other character refuses
// the whole text, while empty input gives an empty string rather than nullopt, so an empty key or
// value is distinct from a failure.
std::optional<std::string> fromHex(std::string_view hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string out;
  out.reserve(hex.size() / 2);
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    int high = digit(hex[i]), low = digit(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    // "4a" gives 4 * 16 + 10 = 74, the byte for "J".
    out += static_cast<char>(high * 16 + low);
  }
  return out;
}

void appendFloat(std::string& out, float value) {
  // JSON numbers cannot express NaN or infinity, so these go out as the texts readValue looks for.
  // Every NaN comes back as the same quiet NaN; its sign and payload are not kept.
  if (std::isnan(value)) {
    out += "\"nan\"";
  } else if (std::isinf(value)) {
    out += value > 0 ? "\"inf\"" : "\"-inf\"";
  } else {
    // Shortest text of the float widened to double: the reader gets that double back exactly, and
    // narrowing it is exact too. The float's own shortest text could round twice on the way back.
    char text[32];
    // The shortest form of a double fits easily in 32 characters. 0.1f is written as
    // 0.10000000149011612, the double it widens to. to_chars adds no terminator, so the length
    // comes from result.ptr.
    auto result = std::to_chars(text, text + sizeof text, static_cast<double>(value));
    std::string_view digits(text, static_cast<std::size_t>(result.ptr - text));
    out += digits;
    // "-0" would read back as the whole number 0 and lose its sign.
    if (digits.find_first_of(".e") == std::string_view::npos) out += ".0";
  }
}

// Writes one member such as "volume":{"type":"int","value":5}. The label must be well-formed
// UTF-8; `rawKey` is null when the label is the key itself. The type names and member names here
// must match those readValue and decodePrefs look up.
void appendEntry(std::string& out, std::string_view label, const std::string* rawKey, const PrefValue& value) {
  appendString(out, label);
  out += ":{\"type\":";
  switch (prefTypeOf(value)) {
    case PrefType::Int:
      out += "\"int\",\"value\":";
      out += std::to_string(std::get<int>(value));
      break;
    case PrefType::Float:
      out += "\"float\",\"value\":";
      appendFloat(out, std::get<float>(value));
      break;
    case PrefType::String: {
      const std::string& text = std::get<std::string>(value);
      out += "\"string\",\"value\":";
      if (isValidUtf8(text)) {
        appendString(out, text);
      } else {
        // The lossy text is there for people reading the file; readValue takes the bytes from
        // "rawValue" and ignores it.
        appendString(out, lossyUtf8(text));
        out += ",\"rawValue\":\"" + toHex(text) + '"';
      }
      break;
    }
  }
  if (rawKey) out += ",\"rawKey\":\"" + toHex(*rawKey) + '"';
  out += '}';
}

// On nullopt `why` holds the reason for the skip line; on success it is left alone. The stated
// type decides how the value is read, so a value of another JSON kind is refused rather than
// converted, except that a float may be written as a whole number.
std::optional<PrefValue> readValue(const json& entry, std::string& why) {
  auto type = entry.find("type");
  auto value = entry.find("value");
  if (type == entry.end() || !type->is_string() || value == entry.end()) {
    why = "needs a text \"type\" and a \"value\"";
    return std::nullopt;
  }
  const auto& name = type->get_ref<const std::string&>();
  // Tested before the type branches, so that such a number gets this reason whatever type the
  // entry states.
  if (isOutOfRangeNumber(*value)) {
    why = name + " value is a number out of range";
    return std::nullopt;
  }
  if (name == "int") {
    // A number with a fraction or exponent is not an integer to the parser, so 3.0 is refused for
    // an int, as is 2147483648, one past the largest.
    if (value->is_number_integer()) {
      // number_unsigned also reads as integer; compare in the widest types to catch both ends.
      bool fits = value->is_number_unsigned()
                      ? value->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                      : value->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                            value->get<std::int64_t>() <= std::numeric_limits<int>::max();
      if (fits) return PrefValue(static_cast<int>(value->get<std::int64_t>()));
    }
    why = "int value is not a 32-bit whole number";
    return std::nullopt;
  }
  if (name == "float") {
    if (value->is_number()) {
      double wide = value->get<double>();
      // The range is tested while still a double, because narrowing a value beyond the float range
      // is undefined. 1e39 is refused instead of turning into infinity, which is accepted only as
      // text.
      if (std::fabs(wide) <= std::numeric_limits<float>::max()) return PrefValue(static_cast<float>(wide));
    } else if (value->is_string()) {
      const auto& text = value->get_ref<const std::string&>();
      if (text == "nan") return PrefValue(std::numeric_limits<float>::quiet_NaN());
      if (text == "inf") return PrefValue(std::numeric_limits<float>::infinity());
      if (text == "-inf") return PrefValue(-std::numeric_limits<float>::infinity());
    }
    why = "float value is not a float";
    return std::nullopt;
  }
  if (name == "string") {
    if (!value->is_string()) {
      why = "string value is not text";
      return std::nullopt;
    }
    // When present, "rawValue" decides alone: if it is bad the entry is refused, since falling
    // back to the lossy "value" would silently change the stored bytes.
    auto raw = entry.find("rawValue");
    if (raw == entry.end()) return PrefValue(value->get<std::string>());
    std::optional<std::string> bytes;
    if (raw->is_string()) bytes = fromHex(raw->get_ref<const std::string&>());
    if (bytes) return PrefValue(std::move(*bytes));
    why = "\"rawValue\" is not hex";
    return std::nullopt;
  }
  // The name comes from the file, so it is made valid UTF-8 before it goes into the log line.
  why = "unknown type \"" + lossyUtf8(name) + "\"";
  return std::nullopt;
}

}  // namespace

std::string encodePrefs(const PrefMap& keys) {
  // A view of one entry, copying neither key nor value: the pointers reach into `keys`, and the
  // label into either `keys` or `labels`. Neither container may change once rows point into it.
  struct Row {
    std::string_view label;
    const std::string* key;
    const PrefValue* value;
    bool rawKey;
  };
  std::vector<Row> rows;
  rows.reserve(keys.size());
  // Keys that are not UTF-8 cannot be JSON member names: they go under a readable label that no other
  // entry uses, with their bytes in "rawKey".
  std::vector<std::string> labels;
  std::vector<std::pair<const std::string*, const PrefValue*>> rawKeys;
  for (const auto& [key, value] : keys) {
    if (isValidUtf8(key))
      rows.push_back({key, &key, &value, false});
    else
      rawKeys.emplace_back(&key, &value);
  }
  if (!rawKeys.empty()) {
    labels.reserve(rawKeys.size());
    std::unordered_set<std::string> taken;
    for (const auto& [key, value] : rawKeys) {
      // Different byte strings can share one readable form. If "a" plus 0xFF and "a" plus 0xFE are
      // both keys, one gets the plain label and the other the same label with "~2". Real keys are
      // checked too, so a label never hides a valid key that happens to look like it.
      std::string label = lossyUtf8(*key);
      for (int n = 2; keys.contains(label) || taken.contains(label); ++n)
        label = lossyUtf8(*key) + "~" + std::to_string(n);
      taken.insert(label);
      labels.push_back(std::move(label));
    }
    // A separate loop, run once `labels` is complete: growing or moving the strings while rows
    // view them could leave those views dangling.
    for (std::size_t i = 0; i < rawKeys.size(); ++i)
      rows.push_back({labels[i], rawKeys[i].first, rawKeys[i].second, true});
  }
  // Labels are unique, so no two rows tie. The comparison is bytewise and independent of locale,
  // and it removes the hash map's iteration order from the output.
  std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.label < b.label; });

  std::string out = "{\"version\":" + std::to_string(kPrefsFormatVersion) + ",\"keys\":{";
  out.reserve(out.size() + rows.size() * 64);
  bool first = true;
  for (const Row& row : rows) {
    out += first ? "\n" : ",\n";
    first = false;
    appendEntry(out, row.label, row.rawKey ? row.key : nullptr, *row.value);
  }
  // An empty store gives {"version":1,"keys":{}} on one line; otherwise the closing braces stand
  // on a line of their own after the last entry.
  out += rows.empty() ? "}}\n" : "\n}}\n";
  return out;
}

// Faults come in two sizes. One in the outer frame returns early with `keys` unset and `problem`
// filled; one in a single entry costs only that entry. A file whose entries are all skipped
// therefore still yields an empty map, not a failure.
DecodedPrefs decodePrefs(std::string_view text, const std::string& source, Log& log) {
  DecodedPrefs result;
  json root;
  if (!parseBoundedJson(text, root, result.problem, {.maxDepth = kPrefsMaxDepth, .maxBytes = kMaxPrefsBytes}))
    return result;
  if (!root.is_object()) {
    result.problem = "not a JSON object";
    return result;
  }
  auto version = root.find("version");
  if (version == root.end() || !version->is_number_integer()) {
    result.problem = "no format version";
    return result;
  }
  if (version->get<std::int64_t>() != kPrefsFormatVersion) {
    result.problem = "unknown format version " + version->dump();
    return result;
  }
  auto entries = root.find("keys");
  if (entries == root.end() || !entries->is_object()) {
    result.problem = "no \"keys\" object";
    return result;
  }

  PrefMap keys;
  keys.reserve(entries->size());
  std::size_t skipped = 0;
  // Counts every skip but logs only the first kMaxSkipLines: 25 bad entries give 20 lines and then
  // one line with the total.
  auto skip = [&](const std::string& name, const std::string& why) {
    if (++skipped <= kMaxSkipLines)
      log.warning("store: skipped entry \"" + name + "\" in " + source + ": " + why);
  };
  for (const auto& [name, entry] : entries->items()) {
    if (!entry.is_object()) {
      skip(name, "not an object");
      continue;
    }
    // The member name is the key unless "rawKey" replaces it; log lines keep using the name, which
    // is what a reader finds in the file.
    std::string key = name;
    if (auto raw = entry.find("rawKey"); raw != entry.end()) {
      std::optional<std::string> bytes;
      if (raw->is_string()) bytes = fromHex(raw->get_ref<const std::string&>());
      if (!bytes) {
        skip(name, "\"rawKey\" is not hex");
        continue;
      }
      key = std::move(*bytes);
    }
    std::string why;
    std::optional<PrefValue> value = readValue(entry, why);
    if (!value) {
      skip(name, why);
      continue;
    }
    // Two entries can meet here when a "rawKey" decodes to another entry's key. The one already in
    // the map stays. `key` may have been moved from by now, so the message uses `name`.
    if (!keys.emplace(std::move(key), std::move(*value)).second) skip(name, "same key as another entry");
  }
  if (skipped > kMaxSkipLines)
    log.warning("store: skipped " + std::to_string(skipped) + " entries in " + source + " in all");
  result.keys = std::move(keys);
  return result;
}

}  // namespace sb
