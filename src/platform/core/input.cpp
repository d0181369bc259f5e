// Key names, edge detection and axis smoothing.
#include "platform/core/input.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace sb {

namespace {
// Indexed by the numeric value of Key, so the order must match the enum exactly. A missing entry
// would still compile and leave an empty name at the end.
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Count)> kKeyNames = {
    "None", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R",
    "S", "T", "U", "V", "W", "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Space", "Return", "Escape", "Backspace", "Tab", "LeftShift", "RightShift", "LeftControl",
    "RightControl", "Up", "Down", "Left", "Right", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8",
    "F9", "F10", "F11", "F12"};
}  // namespace

std::string_view keyName(Key key) {
  auto i = static_cast<std::size_t>(key);
  return i < kKeyNames.size() ? kKeyNames[i] : "None";
}

// Ignores case, so "leftshift" gives Key::LeftShift. The scan starts at 1, so "None" yields
// nullopt just as an unknown name does.
std::optional<Key> keyFromName(std::string_view name) {
  for (std::size_t i = 1; i < kKeyNames.size(); ++i) {
    const auto& n = kKeyNames[i];
    if (n.size() == name.size() &&
        std::equal(n.begin(), n.end(), name.begin(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        }))
      return static_cast<Key>(i);
  }
  if (name == "Back" || name == "back") return Key::Escape;
  return std::nullopt;
}

Input::Input() {
  defineAxis("Horizontal", {Key::LeftArrow, Key::RightArrow, Key::A, Key::D});
  defineAxis("Vertical", {Key::DownArrow, Key::UpArrow, Key::S, Key::W});
  // Pointer axes are read from the pointer delta, not keys.
  axes_["Mouse X"];
  axes_["Mouse Y"];
}

// Writes only the pending state, which beginFrame copies into the frame. A key pressed and
// released between two frames therefore leaves no edge.
void Input::setKey(Key key, bool held) {
  auto i = static_cast<std::size_t>(key);
  if (i < pendingKeys_.size()) pendingKeys_[i] = held;
}

void Input::setPointerPosition(Vector2 pixels) {
  // Summed rather than overwritten, so several moves within one frame all count, along with any
  // addPointerDelta.
  pointerDeltaPending_ += pixels - lastPointer_;
  lastPointer_ = pixels;
}

void Input::setPointerButton(int button, bool held) {
  if (button >= 0 && button < 3) pendingButtons_[button] = held;
}

// Keys and buttons still read as held until the next beginFrame, which then reports them as
// released. Touches are not buffered and vanish at once.
void Input::releaseAll() {
  pendingKeys_.fill(false);
  pendingButtons_.fill(false);
  heldPending_.clear();
  touches_.clear();
}

bool Input::anyKey() const {
  // Skips index 0, Key::None.
  return std::any_of(keys_.begin() + 1, keys_.end(), [](bool b) { return b; }) ||
         std::any_of(buttons_.begin(), buttons_.end(), [](bool b) { return b; });
}

void Input::beginFrame(float dt) {
  // The old state must be saved before it is overwritten, since getKeyDown and getKeyUp compare
  // the two.
  prevKeys_ = keys_;
  keys_ = pendingKeys_;
  prevButtons_ = buttons_;
  buttons_ = pendingButtons_;
  pointer_ = lastPointer_;
  pointerDelta_ = pointerDeltaPending_;
  pointerDeltaPending_ = {};
  scroll_ = scrollPending_;
  scrollPending_ = {};
  held_ = heldPending_;

  for (auto& [name, axis] : axes_) {
    if (name == "Mouse X") {
      axis.raw = axis.value = pointerDelta_.x * 0.1f;
      continue;
    }
    if (name == "Mouse Y") {
      axis.raw = axis.value = pointerDelta_.y * 0.1f;
      continue;
    }
    const AxisDef& d = axis.def;
    float target = 0;
    if (held(d.positive) || held(d.altPositive)) target += 1;
    if (held(d.negative) || held(d.altNegative)) target -= 1;
    axis.raw = target;
    if (target != 0) {
      // With sensitivity 3 and dt 0.1, an axis at -0.6 pushed positive goes to 0 and then 0.3;
      // without snap it would only reach -0.3.
      if (d.snap && axis.value * target < 0) axis.value = 0;
      axis.value += target * d.sensitivity * dt;
      axis.value = std::clamp(axis.value, -1.f, 1.f);
    } else {
      float step = d.gravity * dt;
      // Stops at 0 when the remainder fits in one step, otherwise the value would swing around 0.
      // With a step of 0.3, 0.5 falls to 0.2, then 0.
      axis.value = std::abs(axis.value) <= step ? 0 : axis.value - std::copysign(step, axis.value);
    }
  }
}

float Input::getAxis(std::string_view name) const {
  std::string key(name);
  // A held value wins even for a name never defined, and is not clamped. Key smoothing continues
  // underneath and shows again after release.
  if (auto h = held_.find(key); h != held_.end()) return h->second;
  auto it = axes_.find(key);
  return it == axes_.end() ? 0.f : it->second.value;
}

float Input::getAxisRaw(std::string_view name) const {
  std::string key(name);
  if (auto h = held_.find(key); h != held_.end()) return h->second;
  auto it = axes_.find(key);
  return it == axes_.end() ? 0.f : it->second.raw;
}

Touch Input::touch(int index) const {
  if (index < 0 || index >= touchCount()) return {};
  return touches_[static_cast<std::size_t>(index)];
}

}  // namespace sb
