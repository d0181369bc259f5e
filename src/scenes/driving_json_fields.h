// Checked reads of JSON fields for the driving asset loaders: each failure names the field's path.
#pragma once

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/math/color.h"
#include "platform/math/vector.h"

namespace game::fields {

/// Thrown with the path of the bad field ("levels[2].time") and what is wrong with it.
struct FieldError : std::runtime_error {
  FieldError(std::string field, const std::string& problem)
      : std::runtime_error(problem), field(std::move(field)) {}
  std::string field;
};

/// A JSON value and the path it was reached by.
class Field {
 public:
  Field(const nlohmann::json& value, std::string path) : value_(&value), path_(std::move(path)) {}

  const std::string& path() const { return path_; }
  const nlohmann::json& json() const { return *value_; }
  [[noreturn]] void fail(const std::string& problem) const { throw FieldError(path_, problem); }

  bool has(const char* key) const { return value_->is_object() && value_->contains(key); }
  Field operator[](const char* key) const {
    if (!value_->is_object()) fail("expects an object");
    auto it = value_->find(key);
    if (it == value_->end()) throw FieldError(join(key), "is missing");
    return Field(*it, join(key));
  }
  std::size_t size() const {
    if (!value_->is_array()) fail("expects an array");
    return value_->size();
  }
  Field at(std::size_t i) const {
    if (!value_->is_array() || i >= value_->size()) fail("expects an array");
    return Field((*value_)[i], path_ + "[" + std::to_string(i) + "]");
  }

  float number() const {
    if (!value_->is_number()) fail("expects a number");
    double d = value_->get<double>();
    if (!std::isfinite(d)) fail("expects a finite number");
    return static_cast<float>(d);
  }
  float number(float min, float max) const {
    float v = number();
    if (v < min || v > max) fail("expects a number from " + fmt(min) + " to " + fmt(max) + ", found " + fmt(v));
    return v;
  }
  int whole(int min, int max) const {
    if (!value_->is_number_integer()) fail("expects a whole number");
    long long v = value_->get<long long>();
    if (v < min || v > max)
      fail("expects a whole number from " + std::to_string(min) + " to " + std::to_string(max) + ", found " +
           std::to_string(v));
    return static_cast<int>(v);
  }
  bool flag() const {
    if (!value_->is_boolean()) fail("expects true or false");
    return value_->get<bool>();
  }
  std::string text(bool allowEmpty = false) const {
    if (!value_->is_string()) fail("expects a text");
    std::string s = value_->get<std::string>();
    if (!allowEmpty && s.empty()) fail("expects a non-empty text");
    return s;
  }
  sb::Color color() const {
    bool ok = false;
    sb::Color c = sb::Color::fromHex(text(), &ok);
    if (!ok) fail("expects a colour \"#RRGGBB\"");
    return c;
  }
  /// [x, z] within ±limit metres.
  sb::Vector2 point(float limit) const {
    if (size() != 2) fail("expects [x, z]");
    return {at(0).number(-limit, limit), at(1).number(-limit, limit)};
  }
  sb::Vector3 vector3(float min, float max) const {
    if (size() != 3) fail("expects [x, y, z]");
    return {at(0).number(min, max), at(1).number(min, max), at(2).number(min, max)};
  }

 private:
  std::string join(const char* key) const { return path_.empty() ? key : path_ + "." + key; }
  static std::string fmt(float v) {
    std::string s = std::to_string(v);
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }
  const nlohmann::json* value_;
  std::string path_;
};

/// Reads `file` as JSON and hands its root to `read`; nothing, with "<file>: <field>: <problem>" in `error`, when
/// the file is missing, is not JSON, or `read` finds a field it cannot take.
template <class Read>
auto readCheckedFile(const std::filesystem::path& file, std::string& error, Read&& read)
    -> std::optional<decltype(read(std::declval<const Field&>()))> {
  try {
    std::ifstream in(file);
    if (!in) {
      error = file.string() + ": cannot be read";
      return std::nullopt;
    }
    const nlohmann::json doc = nlohmann::json::parse(in);
    return read(Field(doc, ""));
  } catch (const FieldError& e) {
    error = file.string() + ": " + e.field + ": " + e.what();
  } catch (const nlohmann::json::exception& e) {
    error = file.string() + ": " + e.what();
  }
  return std::nullopt;
}

}  // namespace game::fields
