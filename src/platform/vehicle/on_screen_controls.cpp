// ControlButton, OnScreenControls and EngineNotice.
#include "platform/vehicle/on_screen_controls.h"

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/vehicle/input_driver.h"
#include "platform/vehicle/vehicle_operations.h"

namespace sb {

void ControlButton::apply(bool wasHeld) {
  if (key != Key::None && held() != wasHeld) input().setKey(key, held());
}

void ControlButton::onDisable() {
  const bool was = held();
  pointers_.clear();
  apply(was);
}

void ControlButton::onPointerDown(const PointerEventData& e) {
  const bool was = held();
  pointers_.insert(e.pointerId);
  apply(was);
}

void ControlButton::onPointerUp(const PointerEventData& e) {
  const bool was = held();
  pointers_.erase(e.pointerId);
  apply(was);
}

void OnScreenControls::update() {
  const bool wheel = controlsLayout(engine()) == ControlsLayout::SteeringWheel;
  Object* show = wheel ? steeringWheel.get() : arrows.get();
  Object* hide = wheel ? arrows.get() : steeringWheel.get();
  // Hide first: a finger on the old layout lets its keys go before the new one can take any.
  if (hide && hide->activeSelf()) hide->setActive(false);
  if (show && !show->activeSelf()) show->setActive(true);
}

void EngineNotice::update() {
  VehicleController* v = vehicle.get();
  if (!v) {
    // The scene's buses take turns: look again only when the one found last is gone or hidden.
    searchIn_ -= time().unscaledDeltaTime();
    if (VehicleController* last = found_.get(); (!last || !last->isActiveAndEnabled()) && searchIn_ <= 0) {
      found_.reset();
      searchIn_ = kSearchSeconds;
      for (InputDriver* driver : engine().findObjectsOfType<InputDriver>())
        if (VehicleController* t = driver->isActiveAndEnabled() ? driver->target() : nullptr) {
          found_ = t;
          break;
        }
    }
    v = found_.get();
  }
  const bool off = v && v->isActiveAndEnabled() && !v->engineRunning();
  if (Object* n = notice.get(); n && n->activeSelf() != off) n->setActive(off);
}

}  // namespace sb
