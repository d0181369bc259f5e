// Input state for one frame: keys, named axes, the pointer and touches. Written by the window or a script.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/math/vector.h"

namespace sb {

enum class Key : std::uint8_t {
  None, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Space, Return, Escape, Backspace, Tab, LeftShift, RightShift, LeftControl, RightControl,
  UpArrow, DownArrow, LeftArrow, RightArrow, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};
/// The back key is Escape.
inline constexpr Key kBackKey = Key::Escape;

std::string_view keyName(Key key);
std::optional<Key> keyFromName(std::string_view name);

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;       ///< pixels from the bottom-left corner
  Vector2 deltaPosition;  ///< pixels since the last frame
  TouchPhase phase = TouchPhase::Began;
};

struct AxisDef {
  Key negative = Key::None, positive = Key::None;
  Key altNegative = Key::None, altPositive = Key::None;
  float sensitivity = 3.f;  ///< units per second towards the pressed direction
  float gravity = 3.f;      ///< units per second back to 0 when released
  bool snap = true;         ///< jump to 0 when the opposite direction is pressed
};

class Input {
 public:
  Input();

  // Writers: the window, the headless runner and tests.
  void setKey(Key key, bool held);
  void setPointerPosition(Vector2 pixels);
  void setPointerButton(int button, bool held);
  void addPointerDelta(Vector2 pixels) { pointerDeltaPending_ += pixels; }
  /// Mouse-wheel travel: y > 0 away from the user (scroll up), in wheel notches.
  void addScroll(Vector2 notches) { scrollPending_ += notches; }
  /// Holds an axis at a value until cleared (scripts, gamepads, bots); overrides its keys. Like a key,
  /// it takes effect at the next frame's start, so every reader of a frame sees the same value.
  void holdAxis(const std::string& name, float value) { heldPending_[name] = value; }
  void releaseAxis(const std::string& name) { heldPending_.erase(name); }
  void setTouches(std::vector<Touch> touches) { touches_ = std::move(touches); }
  void defineAxis(const std::string& name, AxisDef def) { axes_[name].def = def; }
  void releaseAll();

  /// Called by the engine at the start of each frame: edges and axis smoothing.
  void beginFrame(float unscaledDeltaTime);

  // Readers: game code.
  bool getKey(Key key) const { return held(key); }
  bool getKeyDown(Key key) const { return held(key) && !was(key); }
  bool getKeyUp(Key key) const { return !held(key) && was(key); }
  bool anyKey() const;
  float getAxis(std::string_view name) const;
  float getAxisRaw(std::string_view name) const;
  bool getMouseButton(int button) const { return button >= 0 && button < 3 && buttons_[button]; }
  bool getMouseButtonDown(int button) const {
    return getMouseButton(button) && !prevButtons_[button];
  }
  bool getMouseButtonUp(int button) const {
    return button >= 0 && button < 3 && !buttons_[button] && prevButtons_[button];
  }
  Vector2 mousePosition() const { return pointer_; }
  Vector2 mouseDelta() const { return pointerDelta_; }
  /// Wheel notches this frame (see addScroll).
  Vector2 mouseScrollDelta() const { return scroll_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  /// Out of range gives a default touch rather than undefined behaviour.
  Touch touch(int index) const;
  const std::vector<Touch>& touches() const { return touches_; }
  /// The axes held by holdAxis, by name (a recording of play reads them back).
  const std::unordered_map<std::string, float>& heldAxes() const { return held_; }
  bool multiTouchEnabled = true;

 private:
  struct Axis {
    AxisDef def;
    float value = 0;
    float raw = 0;
  };
  bool held(Key k) const { return keys_[static_cast<std::size_t>(k)]; }
  bool was(Key k) const { return prevKeys_[static_cast<std::size_t>(k)]; }

  std::array<bool, static_cast<std::size_t>(Key::Count)> keys_{}, prevKeys_{}, pendingKeys_{};
  std::array<bool, 3> buttons_{}, prevButtons_{}, pendingButtons_{};
  Vector2 pointer_, pointerDelta_, pointerDeltaPending_, lastPointer_;
  Vector2 scroll_, scrollPending_;
  std::unordered_map<std::string, Axis> axes_;
  std::unordered_map<std::string, float> held_, heldPending_;
  std::vector<Touch> touches_;
};

}  // namespace sb
