// Key and gamepad bindings: which physical key or button holds which game key; kept in bindings.json.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/core/input.h"

namespace sb {
class Log;
}

namespace app::window {

inline constexpr const char* kBindingsFile = "bindings.json";
inline constexpr int kBindingsVersion = 2;

struct Bindings {
  /// Physical key by its SDL name ("W", "Left", "Left Shift") → the game key it holds.
  std::map<std::string, sb::Key> keys;
  /// Game-controller button by its SDL name ("a", "start", "dpup") → the game key it holds.
  std::map<std::string, sb::Key> buttons;
  /// The physical key that saves a screenshot.
  std::string screenshotKey = "F12";

  static Bindings defaults();
};

std::string toJson(const Bindings& bindings);
/// Malformed text gives the defaults and one error line; an unknown name inside gives a warning and the
/// entry is skipped. `ok` is false when the whole file was unusable; `migrated` is true when an older
/// file's default was brought up to date.
Bindings parseBindings(std::string_view json, sb::Log& log, bool* ok = nullptr, bool* migrated = nullptr);
/// Reads `folder`/bindings.json, writing the defaults there first when it is absent and writing an
/// updated file back when an older one was migrated.
Bindings loadBindings(const std::filesystem::path& folder, sb::Log& log);

}  // namespace app::window
