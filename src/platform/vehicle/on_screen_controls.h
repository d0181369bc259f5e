// The on-screen driving controls: buttons that hold the keyboard's own keys while a finger or the mouse
// presses them, the switch between the layouts, and the engine-off notice.
#pragma once

#include <set>

#include "platform/core/component.h"
#include "platform/core/input.h"
#include "platform/ui/pointer_event.h"
#include "platform/vehicle/vehicle_controller.h"

namespace sb {

/// On a UI object with a raycastable graphic: `key` is held in Input while at least one pointer (the mouse
/// or any finger) presses the object, so the driver reads the same key a keyboard would give.
class ControlButton : public Component, public PointerHandler {
  SB_COMPONENT(ControlButton)
  SB_POINTER_EVENTS(ControlButton)
 public:
  Key key = Key::None;

  /// Some pointer presses it now.
  bool held() const { return !pointers_.empty(); }

  void onDisable() override;
  void onPointerDown(const PointerEventData& e) override;
  void onPointerUp(const PointerEventData& e) override;

 private:
  void apply(bool wasHeld);
  std::set<int> pointers_;
};

/// On the root of the on-screen controls: shows the group of the process-wide layout (SetControlsLayout)
/// and follows a change at once. Tilt and joystick have no on-screen form here: they show the arrows.
class OnScreenControls : public Component {
  SB_COMPONENT(OnScreenControls)
 public:
  Ref<Object> arrows;         ///< left, right, gas and brake buttons
  Ref<Object> steeringWheel;  ///< the wheel with its gas and brake pedals

  void update() override;
};

/// Shows `notice` while the engine of `vehicle` (or, unset, of the active vehicle that an InputDriver
/// drives) is off, and hides it while the engine runs or there is no such vehicle.
class EngineNotice : public Component {
  SB_COMPONENT(EngineNotice)
 public:
  Ref<VehicleController> vehicle;
  Ref<Object> notice;

  void update() override;

 private:
  /// Seconds between searches while no driven vehicle is shown (the whole scene is looked through).
  static constexpr float kSearchSeconds = 0.25f;
  Ref<VehicleController> found_;
  float searchIn_ = 0;
};

}  // namespace sb
