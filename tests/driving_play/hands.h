// A bot's hands for the driving levels: given what the bot wants of the pedals and the wheel, they press only
// what a person can press — the keyboard's keys, or the on-screen arrows, pedals and wheel by touch.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/core/object.h"
#include "platform/math/mathf.h"
#include "platform/ui/rect_transform.h"
#include "platform/vehicle/steering_wheel.h"

namespace play_test {

/// What the bot wants this frame.
struct Wish {
  float throttle = 0;  ///< 0..1
  float brake = 0;     ///< 0..1
  float steer = 0;     ///< -1 full left .. 1 full right
  bool handbrake = false;
};
using Hands = std::function<void(sb::Object& bus, const Wish&)>;

/// A smoothed axis that two keys drive, as a finger on two keys would: press towards the wanted value, let go
/// when near it (the axis falls back towards 0 by itself). Returns -1, 0 or 1: the key to hold.
inline int servo(float wanted, float now, bool mayPressNegative = true) {
  constexpr float kNear = 0.06f;
  if (wanted > now + kNear) return 1;
  if (wanted < now - kNear) return wanted < 0 && mayPressNegative ? -1 : 0;
  // Near the value: keep pressing only to hold a value far from 0 against the fall-back.
  if (std::fabs(wanted) > 0.5f && std::fabs(now) < std::fabs(wanted)) return wanted > 0 ? 1 : -1;
  return 0;
}

/// Presses Up, Down, Left, Right and Space on the keyboard.
struct KeyHands {
  void operator()(sb::Object& bus, const Wish& c) const {
    sb::Input& in = bus.engine().input();
    const int v = servo(c.throttle - c.brake, in.getAxis("Vertical"));
    const int h = servo(c.steer, in.getAxis("Horizontal"));
    in.setKey(sb::Key::UpArrow, v > 0);
    in.setKey(sb::Key::DownArrow, v < 0);
    in.setKey(sb::Key::RightArrow, h > 0);
    in.setKey(sb::Key::LeftArrow, h < 0);
    in.setKey(sb::Key::Space, c.handbrake);
  }
};

/// Fingers on the screen: each is down on a spot until lifted; the list is handed to Input every frame.
struct Fingers {
  std::map<int, sb::Touch> down;
  std::vector<int> lifted;
  void place(int id, sb::Vector2 at) {
    auto it = down.find(id);
    if (it == down.end()) {
      down[id] = {id, at, {}, sb::TouchPhase::Began};
      return;
    }
    it->second.deltaPosition = at - it->second.position;
    it->second.phase = at == it->second.position ? sb::TouchPhase::Stationary : sb::TouchPhase::Moved;
    it->second.position = at;
  }
  void lift(int id) {
    if (down.count(id)) lifted.push_back(id);
  }
  void send(sb::Input& in) {
    std::vector<sb::Touch> all;
    for (int id : lifted) {
      down[id].phase = sb::TouchPhase::Ended;
      all.push_back(down[id]);
      down.erase(id);
    }
    lifted.clear();
    for (auto& [id, t] : down) all.push_back(t);
    in.setTouches(std::move(all));
  }
};

inline sb::Vector2 centreOf(sb::Engine& e, const std::string& path) {
  sb::Object* o = e.find(path);
  return o ? sb::RectTransform::of(*o).screenRect().center() : sb::Vector2{-1, -1};
}

/// Presses the on-screen arrows and pedals ("Canvas/BusControls/Arrows/...") with one finger each.
struct ArrowTouchHands {
  std::shared_ptr<Fingers> fingers = std::make_shared<Fingers>();
  void operator()(sb::Object& bus, const Wish& c) const {
    sb::Engine& e = bus.engine();
    sb::Input& in = e.input();
    const int v = servo(c.throttle - c.brake, in.getAxis("Vertical"));
    const int h = servo(c.steer, in.getAxis("Horizontal"));
    press(e, 1, "Gas", v > 0);
    press(e, 2, "Brake", v < 0);
    press(e, 3, "Right", h > 0);
    press(e, 4, "Left", h < 0);
    // The screen has no handbrake: standing still, the running engine's drag holds the bus.
    fingers->send(in);
  }
  void press(sb::Engine& e, int finger, const char* button, bool on) const {
    if (on) fingers->place(finger, centreOf(e, std::string("Canvas/BusControls/Arrows/") + button));
    else fingers->lift(finger);
  }
};

/// One finger turns the on-screen wheel round its rim to the wanted turn; others work the pedals.
struct WheelTouchHands {
  std::shared_ptr<Fingers> fingers = std::make_shared<Fingers>();
  std::shared_ptr<float> fingerAngle = std::make_shared<float>(90);  // degrees, counter-clockwise from +x
  void operator()(sb::Object& bus, const Wish& c) const {
    sb::Engine& e = bus.engine();
    sb::Input& in = e.input();
    const int v = servo(c.throttle - c.brake, in.getAxis("Vertical"));
    pedal(e, 1, "Gas", v > 0);
    pedal(e, 2, "Brake", v < 0);
    sb::Object* wheelObject = e.find("Canvas/BusControls/Wheel/SteeringWheel");
    auto* wheel = wheelObject ? wheelObject->getComponent<sb::SteeringWheel>() : nullptr;
    if (wheel && !wheel->grabbed() && fingers->down.count(3)) {
      // The wheel let go (hidden while the level held the bus): lift the finger and grip again.
      fingers->lift(3);
    } else if (wheel && wheel->isActiveAndEnabled()) {
      const sb::Rect r = sb::RectTransform::of(*wheelObject).screenRect();
      if (!fingers->down.count(3)) *fingerAngle = 90 - wheel->turn();  // grip where the rim stands
      const float wanted = 90 - std::clamp(c.steer, -1.f, 1.f) * wheel->maxTurn;
      // Small steps round the rim, as a hand turns: the wheel reads each step's angle.
      *fingerAngle += std::clamp(wanted - *fingerAngle, -25.f, 25.f);
      const float a = *fingerAngle * sb::kDeg2Rad, radius = 0.4f * r.width;
      fingers->place(3, r.center() + sb::Vector2{std::cos(a), std::sin(a)} * radius);
    }
    fingers->send(in);
  }
  void pedal(sb::Engine& e, int finger, const char* name, bool on) const {
    if (on) fingers->place(finger, centreOf(e, std::string("Canvas/BusControls/Wheel/") + name));
    else fingers->lift(finger);
  }
};

}  // namespace play_test
