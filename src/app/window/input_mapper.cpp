// Event mapping: keyboard and buttons count holders per game key, so two sources never fight.
#include "app/window/input_mapper.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/ui/event_system.h"

namespace app::window {

namespace {

// Divides by 32767, so the lowest raw value, -32768, lands just below -1 and needs the clamp. Raw
// 4000 is about 0.12, inside the dead zone, and gives 0; raw 16384 is about 0.5 and gives (0.5 -
// 0.15) / 0.85, about 0.41.
float axisValue(Sint16 raw) {
  const float v = static_cast<float>(raw) / 32767.f;
  const float clamped = v < -1 ? -1 : (v > 1 ? 1 : v);
  if (std::abs(clamped) < kGamepadDeadZone) return 0;
  // Rescale past the dead zone so that the value still reaches 1.
  return std::copysign((std::abs(clamped) - kGamepadDeadZone) / (1 - kGamepadDeadZone), clamped);
}

// The result indexes the three-element button arrays; -1 marks a button that handle() ignores.
int mouseButton(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

}  // namespace

InputMapper::InputMapper(const Bindings& b) {
  // A name SDL does not know is left out. Two names with the same keycode share one entry, and the
  // later in map order wins.
  for (const auto& [name, key] : b.keys)
    if (SDL_Keycode code = SDL_GetKeyFromName(name.c_str()); code != SDLK_UNKNOWN) keys_[code] = key;
  for (const auto& [name, key] : b.buttons)
    if (auto button = SDL_GameControllerGetButtonFromString(name.c_str()); button != SDL_CONTROLLER_BUTTON_INVALID)
      buttons_[static_cast<int>(button)] = key;
  if (SDL_Keycode code = SDL_GetKeyFromName(b.screenshotKey.c_str()); code != SDLK_UNKNOWN) screenshot_ = code;
}

// Counts the sources holding a game key: with a keyboard key and a pad button both down the count
// is 2, and letting one go leaves 1, so the key stays down.
void InputMapper::hold(sb::Input& input, sb::Key key, bool down) {
  auto& n = holds_[static_cast<std::size_t>(key)];
  n = down ? n + 1 : (n > 0 ? n - 1 : 0);
  if (down) keysPressed_.insert(key);
  // The count is already 0 here, but the input still shows the key down until releaseArmed()
  // applies the release.
  if (n == 0 && keysPressed_.count(key)) {
    keysDeferred_.insert(key);
    return;
  }
  input.setKey(key, n > 0);
}

// Runs first in both handle() and beginFrame(), so a held-back release lands after the tick that
// saw the press and before newer events. A key pressed again meanwhile has a count above 0 and
// stays down.
void InputMapper::releaseArmed(sb::Input& input) {
  for (sb::Key key : keysArmed_)
    if (holds_[static_cast<std::size_t>(key)] == 0) input.setKey(key, false);
  keysArmed_.clear();
  for (int b = 0; b < 3; ++b)
    if (std::exchange(buttonsArmed_[b], false)) input.setPointerButton(b, false);
}

void InputMapper::applySticks(sb::Input& input) {
  if (stickX_ != 0) input.holdAxis("Horizontal", stickX_);
  else input.releaseAxis("Horizontal");
  // Either trigger overrides the stick's vertical value: throttle 0.8 with brake 0.3 gives 0.5,
  // and equal triggers cancel to 0 whatever the stick says.
  const float vertical = throttle_ != 0 || brake_ != 0 ? throttle_ - brake_ : stickY_;
  if (vertical != 0) input.holdAxis("Vertical", vertical);
  else input.releaseAxis("Vertical");
}

void InputMapper::setWindowSize(int width, int height) {
  // At least 1, so the upper bounds in onFinger()'s clamps never fall below 0.
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
}

void InputMapper::onFinger(const SDL_TouchFingerEvent& f, Uint32 type) {
  // At 1280 by 720, a finger at the top (y 0) maps to 719; one at the bottom (y 1) would map to -1
  // and is clamped to 0.
  const sb::Vector2 at{std::clamp(f.x * static_cast<float>(width_), 0.f, static_cast<float>(width_ - 1)),
                       std::clamp(static_cast<float>(height_ - 1) - f.y * static_cast<float>(height_), 0.f,
                                  static_cast<float>(height_ - 1))};
  auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& g) { return g.sdlId == f.fingerId; });
  if (type == SDL_FINGERDOWN && it == fingers_.end()) {
    // The lowest free id, as phones number their touches.
    int id = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& g) { return g.id == id; })) ++id;
    fingers_.push_back({f.fingerId, id, at, at, sb::TouchPhase::Began, false, false});
    return;
  }
  if (it == fingers_.end()) return;  // a finger that went down before the window saw it
  it->position = at;
  // A finger not yet published keeps its Began phase and is only marked, so that beginFrame() can
  // publish Began in one frame and Ended in the next.
  if (type == SDL_FINGERUP) {
    if (it->seen) it->phase = sb::TouchPhase::Ended;
    else it->liftedEarly = true;
  } else if (it->seen && it->phase != sb::TouchPhase::Ended) {
    it->phase = sb::TouchPhase::Moved;
  }
}

void InputMapper::beginFrame(sb::Input& input) {
  // Must come before the armed sets are replaced, or releases still waiting in them would be lost
  // and their keys stay down.
  releaseArmed(input);
  keysArmed_ = std::move(keysDeferred_);
  keysDeferred_.clear();
  keysPressed_.clear();
  buttonsArmed_ = buttonsDeferred_;
  buttonsDeferred_ = {};
  buttonsPressed_ = {};
  std::vector<sb::Touch> touches;
  touches.reserve(fingers_.size());
  for (Finger& f : fingers_) {
    // The movement is measured from the last published position, so several motion events in one
    // frame add up; a new finger reports zero.
    touches.push_back({f.id, f.position, f.seen ? f.position - f.published : sb::Vector2{}, f.phase});
    f.published = f.position;
  }
  input.setTouches(std::move(touches));
  // Erased only after publishing, so the engine gets each Ended touch once.
  std::erase_if(fingers_, [](const Finger& f) {
    return f.phase == sb::TouchPhase::Ended || f.phase == sb::TouchPhase::Canceled;
  });
  for (Finger& f : fingers_) {
    f.phase = f.liftedEarly ? sb::TouchPhase::Ended : sb::TouchPhase::Stationary;
    f.seen = true;
  }
}

// Forgetting the held keys and buttons also makes their later release events harmless: handle()
// finds no matching press and leaves the counts alone.
void InputMapper::releaseAll(sb::Input& input) {
  fingers_.clear();
  keysPressed_.clear(), keysDeferred_.clear(), keysArmed_.clear();
  buttonsPressed_ = buttonsDeferred_ = buttonsArmed_ = {};
  downKeys_.clear();
  downButtons_.clear();
  holds_.fill(0);
  stickX_ = stickY_ = throttle_ = brake_ = 0;
  input.releaseAll();
}

WindowRequest InputMapper::handle(const SDL_Event& e, sb::Input& input, int windowHeight, sb::EventSystem* ui) {
  releaseArmed(input);
  const auto flip = [windowHeight](int x, int y) {
    return sb::Vector2{static_cast<float>(x), static_cast<float>(windowHeight - 1 - y)};
  };
  switch (e.type) {
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      input.setPointerPosition(flip(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      const float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
      input.addScroll({e.wheel.preciseX * sign, e.wheel.preciseY * sign});
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      if (e.tfinger.touchId != SDL_MOUSE_TOUCHID) onFinger(e.tfinger, e.type);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      // The position is set before the button, so a press registers where it happened even without
      // a preceding motion event.
      input.setPointerPosition(flip(e.button.x, e.button.y));
      if (const int b = mouseButton(e.button.button); b >= 0) {
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        if (down) buttonsPressed_[b] = true;
        // A release in the frame of its press waits for the next frame.
        buttonsDeferred_[b] = !down && buttonsPressed_[b];
        if (!buttonsDeferred_[b]) input.setPointerButton(b, down);
      }
      break;
    case SDL_KEYDOWN: {
      const SDL_Keycode code = e.key.keysym.sym;
      if (e.key.repeat) break;
      // Tested before the bindings, so a game key bound to the same physical key is not pressed.
      if (code == screenshot_) return WindowRequest::Screenshot;
      auto it = keys_.find(code);
      if (it != keys_.end() && downKeys_.insert(code).second) hold(input, it->second, true);
      break;
    }
    case SDL_KEYUP: {
      auto it = keys_.find(e.key.keysym.sym);
      if (it != keys_.end() && downKeys_.erase(e.key.keysym.sym)) hold(input, it->second, false);
      break;
    }
    case SDL_TEXTINPUT:
      if (ui) ui->typeText(e.text.text);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      auto it = buttons_.find(e.cbutton.button);
      if (it == buttons_.end()) break;
      // The pad's id is part of the entry, so the same button on two pads counts as two holders.
      const std::pair<SDL_JoystickID, int> id{e.cbutton.which, e.cbutton.button};
      if (e.type == SDL_CONTROLLERBUTTONDOWN ? downButtons_.insert(id).second : downButtons_.erase(id) > 0)
        hold(input, it->second, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      const float v = axisValue(e.caxis.value);
      switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: stickX_ = v; break;
        case SDL_CONTROLLER_AXIS_LEFTY: stickY_ = -v; break;  // SDL's y grows downwards
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: throttle_ = v > 0 ? v : 0; break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: brake_ = v > 0 ? v : 0; break;
        default: return WindowRequest::None;
      }
      applySticks(input);
      break;
    }
    case SDL_CONTROLLERDEVICEREMOVED:
      for (auto it = downButtons_.begin(); it != downButtons_.end();) {
        if (it->first != e.cdevice.which) {
          ++it;
          continue;
        }
        if (auto b = buttons_.find(it->second); b != buttons_.end()) {
          // Without this, hold() would defer the release of a button pressed since the last frame
          // began.
          keysPressed_.erase(b->second);  // an unplugged pad lets go at once
          hold(input, b->second, false);
        }
        it = downButtons_.erase(it);
      }
      stickX_ = stickY_ = throttle_ = brake_ = 0;
      applySticks(input);
      break;
    default:
      break;
  }
  return WindowRequest::None;
}

}  // namespace app::window
