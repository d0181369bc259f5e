// SDL events onto the engine's input: pointer, wheel, touches, keys through the bindings, gamepad axes,
// typed text.
#pragma once

#include <SDL2/SDL.h>

#include <array>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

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
  /// to `ui`'s focused input field when there is one. Mouse events that SDL made up from a touch are
  /// dropped: the touch itself arrives as a finger.
  WindowRequest handle(const SDL_Event& event, sb::Input& input, int windowHeight, sb::EventSystem* ui);
  /// The drawable's size in pixels, for finger positions (SDL gives them as fractions of the window).
  void setWindowSize(int width, int height);
  /// Once a frame before the engine's tick: hands the fingers to `input` with their phases. A finger,
  /// key or mouse button let go before any frame saw it pressed still counts as pressed for that
  /// frame and is let go of on the next (a tap-to-click sends press and release at once).
  void beginFrame(sb::Input& input);
  /// Lets go of everything held (focus lost): no key stays stuck down.
  void releaseAll(sb::Input& input);

 private:
  struct Finger {
    SDL_FingerID sdlId = 0;
    int id = 0;
    sb::Vector2 position, published;
    sb::TouchPhase phase = sb::TouchPhase::Began;
    bool seen = false;       // published at least once
    bool liftedEarly = false;  // lifted before its first publication
  };
  void hold(sb::Input& input, sb::Key key, bool down);
  void applySticks(sb::Input& input);
  void onFinger(const SDL_TouchFingerEvent& f, Uint32 type);
  void releaseArmed(sb::Input& input);

  std::unordered_map<SDL_Keycode, sb::Key> keys_;
  std::unordered_map<int, sb::Key> buttons_;
  SDL_Keycode screenshot_ = SDLK_F12;
  std::array<int, static_cast<std::size_t>(sb::Key::Count)> holds_{};
  std::set<SDL_Keycode> downKeys_;
  std::set<std::pair<SDL_JoystickID, int>> downButtons_;
  float stickX_ = 0, stickY_ = 0, throttle_ = 0, brake_ = 0;
  int width_ = 1280, height_ = 720;  // pixels
  std::vector<Finger> fingers_;
  // Presses since the last frame began, releases held back until a frame has seen their press
  // (deferred now, armed once that frame has begun, applied before anything after it).
  std::set<sb::Key> keysPressed_, keysDeferred_, keysArmed_;
  std::array<bool, 3> buttonsPressed_{}, buttonsDeferred_{}, buttonsArmed_{};
};

}  // namespace app::window
