// bindings.json: defaults, parsing with clear errors, and first-run writing.
#include "app/window/bindings.h"

#include <SDL2/SDL.h>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/formats/bounded_json.h"
#include "platform/store/atomic_file.h"

namespace app::window {

namespace {

using sb::Key;

/// Largest bindings.json read, in bytes; the default file is about two kilobytes.
constexpr std::size_t kMaxBindingsBytes = std::size_t{1} << 20;
/// Deepest nesting accepted, in levels; the file itself uses two.
constexpr int kBindingsMaxDepth = 8;
/// Longest piece of a bad value quoted in a warning, in bytes.
constexpr std::size_t kMaxShownValueBytes = 80;

/// A bad value for a warning: a text or number as written (cut short), anything else by its kind, since
/// printing an array or object recurses once per level of its nesting.
std::string shown(const nlohmann::json& value) {
  if (value.is_structured()) return std::string("an ") + value.type_name();
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).substr(0, kMaxShownValueBytes);
}

bool knownKey(const std::string& name) { return SDL_GetKeyFromName(name.c_str()) != SDLK_UNKNOWN; }
bool knownButton(const std::string& name) {
  return SDL_GameControllerGetButtonFromString(name.c_str()) != SDL_CONTROLLER_BUTTON_INVALID;
}

void readSection(const nlohmann::json& j, const char* section, bool (*known)(const std::string&),
                 std::map<std::string, Key>& out, sb::Log& log) {
  if (!j.contains(section)) return;
  const auto& s = j[section];
  if (!s.is_object()) {
    log.warning(std::string("bindings.json: \"") + section + "\" is not an object; its defaults are kept");
    return;
  }
  out.clear();
  for (const auto& [physical, game] : s.items()) {
    const auto key = game.is_string() ? sb::keyFromName(game.get<std::string>()) : std::nullopt;
    if (!known(physical) || !key) {
      log.warning("bindings.json: skipped " + std::string(section) + " binding \"" + physical + "\" -> " + shown(game));
      continue;
    }
    out[physical] = *key;
  }
}

}  // namespace

Bindings Bindings::defaults() {
  Bindings b;
  for (char c = 'A'; c <= 'Z'; ++c) b.keys[std::string(1, c)] = *sb::keyFromName(std::string(1, c));
  for (char c = '0'; c <= '9'; ++c) b.keys[std::string(1, c)] = *sb::keyFromName(std::string(1, c));
  for (int i = 1; i <= 11; ++i) b.keys["F" + std::to_string(i)] = *sb::keyFromName("F" + std::to_string(i));
  b.keys.insert({{"Space", Key::Space}, {"Return", Key::Return}, {"Keypad Enter", Key::Return},
                 {"Escape", Key::Escape}, {"AC Back", Key::Escape}, {"Backspace", Key::Backspace},
                 {"Tab", Key::Tab}, {"Left Shift", Key::LeftShift}, {"Right Shift", Key::RightShift},
                 {"Left Ctrl", Key::LeftControl}, {"Right Ctrl", Key::RightControl}, {"Up", Key::UpArrow},
                 {"Down", Key::DownArrow}, {"Left", Key::LeftArrow}, {"Right", Key::RightArrow}});
  b.buttons = {{"a", Key::Space},        {"b", Key::Escape},   {"x", Key::H},
               {"y", Key::E},            {"start", Key::P},    {"back", Key::Escape},
               {"dpup", Key::UpArrow},   {"dpdown", Key::DownArrow}, {"dpleft", Key::LeftArrow},
               {"dpright", Key::RightArrow}};
  return b;
}

std::string toJson(const Bindings& b) {
  nlohmann::ordered_json j;
  j["version"] = kBindingsVersion;
  j["screenshot"] = b.screenshotKey;
  for (const auto& [physical, key] : b.keys) j["keys"][physical] = std::string(sb::keyName(key));
  for (const auto& [button, key] : b.buttons) j["gamepad"][button] = std::string(sb::keyName(key));
  return j.dump(2) + "\n";
}

Bindings parseBindings(std::string_view text, sb::Log& log, bool* ok, bool* migrated) {
  Bindings b = Bindings::defaults();
  if (ok) *ok = false;
  if (migrated) *migrated = false;
  const auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    log.error(std::string("bindings.json: ") + (j.is_discarded() ? "not valid JSON" : "not a JSON object") +
              "; using the default key bindings");
    return b;
  }
  if (ok) *ok = true;
  readSection(j, "keys", knownKey, b.keys, log);
  readSection(j, "gamepad", knownButton, b.buttons, log);
  // Files written by the first release bound pad Y to Return; Y is the ignition now.
  const bool firstRelease = !j.contains("version") || j["version"] == 1;
  if (auto y = b.buttons.find("y"); firstRelease && y != b.buttons.end() && y->second == Key::Return) {
    y->second = Key::E;
    log.info("bindings.json: pad Y moved from Return to the ignition (E)");
    if (migrated) *migrated = true;
  }
  if (j.contains("screenshot")) {
    if (j["screenshot"].is_string() && knownKey(j["screenshot"].get<std::string>()))
      b.screenshotKey = j["screenshot"].get<std::string>();
    else
      log.warning("bindings.json: unknown screenshot key " + shown(j["screenshot"]) + "; keeping F12");
  }
  return b;
}

Bindings loadBindings(const std::filesystem::path& folder, sb::Log& log) {
  const auto file = folder / kBindingsFile;
  // A link, FIFO or folder there is moved aside by the read, never read through.
  const sb::SaveFileRead read = sb::readSaveFileOrMoveAside(file, log, kMaxBindingsBytes);
  if (read.status == sb::SaveFileStatus::Ok) {
    // A typo stays for its author to mend; a file past the limits is no one's typo: it is kept aside and a
    // fresh file with the defaults takes its place.
    std::string problem;
    if (sb::withinJsonLimits(read.bytes, problem, {.maxDepth = kBindingsMaxDepth, .maxBytes = kMaxBindingsBytes})) {
      bool migrated = false;
      Bindings parsed = parseBindings(read.bytes, log, nullptr, &migrated);
      if (migrated) sb::writeFileAtomically(file, toJson(parsed), log);
      return parsed;
    }
    log.error("bindings.json: " + problem + "; using the default key bindings");
    sb::moveAside(file, log);
  }
  Bindings b = Bindings::defaults();
  std::error_code ec;
  if (!folder.empty() && !sb::somethingAt(file)) {
    std::filesystem::create_directories(folder, ec);
    sb::writeFileAtomically(file, toJson(b), log);
  }
  return b;
}

}  // namespace app::window
