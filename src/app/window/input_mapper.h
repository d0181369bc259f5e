// SDL events onto the engine's input: pointer, keys through the bindings, gamepad axes, typed text.
#pragma once

#include <SDL2/SDL.h>

#include <array>
#include <map>
#include <set>
#include <unordered_map>

#include "app/window/bindings.h"
#include "platform/core/input.h"

namespace sb {
class EventSystem;
}

namespace app::window {

/// Stick and trigger travel ignored around rest, as a fraction of full travel.
inline constexpr float kGamepadDeadZone = 0.15f;

/// What an event asks of the window itself.
enum class WindowRequest { None, Screenshot };

class InputMapper {
 public:
  explicit InputMapper(const Bindings& bindings);

  /// Applies one event. windowHeight (pixels) flips y to the engine's bottom-left origin; typed text goes
  /// to `ui`'s focused input field when there is one.
  WindowRequest handle(const SDL_Event& event, sb::Input& input, int windowHeight, sb::EventSystem* ui);
  /// Lets go of everything held (focus lost): no key stays stuck down.
  void releaseAll(sb::Input& input);

 private:
  void hold(sb::Input& input, sb::Key key, bool down);
  void applySticks(sb::Input& input);

  std::unordered_map<SDL_Keycode, sb::Key> keys_;
  std::unordered_map<int, sb::Key> buttons_;
  SDL_Keycode screenshot_ = SDLK_F12;
  std::array<int, static_cast<std::size_t>(sb::Key::Count)> holds_{};
  std::set<SDL_Keycode> downKeys_;
  std::set<std::pair<SDL_JoystickID, int>> downButtons_;
  float stickX_ = 0, stickY_ = 0, throttle_ = 0, brake_ = 0;
};

}  // namespace app::window
