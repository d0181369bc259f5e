// The engine's bindings per action turned into SDL's key codes and pad buttons, for the input mapper.
#pragma once

#include <SDL2/SDL.h>

#include <optional>
#include <set>
#include <string>
#include <unordered_map>

#include "platform/core/key_bindings.h"

namespace app::window {

struct SdlBindings {
  std::unordered_map<SDL_Keycode, sb::Key> keys;
  std::unordered_map<int, sb::Key> buttons;
  std::set<SDL_Keycode> screenshot;
  sb::BindingTable table;

  /// A name SDL does not know is skipped (the engine's names are SDL's own spelling).
  static SdlBindings from(const sb::BindingTable& table);
  /// The engine key a key code holds: its action's, else the key of the same name nobody owns.
  std::optional<sb::Key> keyFor(SDL_Keycode code) const;
};

/// The physical names the engine stores: SDL's key name and pad-button string; empty for none it can bind.
std::string keyName(SDL_Keycode code);
std::string buttonName(int button);

}  // namespace app::window
