// Bindings per action onto SDL codes, and the pass-through of keys no action owns.
#include "app/window/bindings.h"

namespace app::window {

SdlBindings SdlBindings::from(const sb::BindingTable& table) {
  SdlBindings s;
  s.table = table;
  for (std::size_t a = 0; a < sb::kActionCount; ++a) {
    const auto action = static_cast<sb::Action>(a);
    const sb::Key game = sb::actionInfo(action).gameKey;
    for (const std::string& name : table.actions[a].keys) {
      if (name.empty()) continue;
      const SDL_Keycode code = SDL_GetKeyFromName(name.c_str());
      if (code == SDLK_UNKNOWN) continue;
      if (action == sb::Action::Screenshot)
        s.screenshot.insert(code);
      else
        s.keys[code] = game;
    }
    for (const std::string& name : table.actions[a].buttons) {
      const auto button = SDL_GameControllerGetButtonFromString(name.c_str());
      if (!name.empty() && button != SDL_CONTROLLER_BUTTON_INVALID && game != sb::Key::None)
        s.buttons[static_cast<int>(button)] = game;
    }
  }
  return s;
}

std::optional<sb::Key> SdlBindings::keyFor(SDL_Keycode code) const {
  if (auto it = keys.find(code); it != keys.end()) return it->second;
  const std::string name = keyName(code);
  return name.empty() ? std::nullopt : sb::passThroughKey(name, table);
}

std::string keyName(SDL_Keycode code) {
  const char* n = SDL_GetKeyName(code);
  return n && sb::isKnownKeyName(n) ? std::string(n) : std::string();
}

std::string buttonName(int button) {
  const char* n = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
  return n && sb::isKnownButtonName(n) ? std::string(n) : std::string();
}

}  // namespace app::window
