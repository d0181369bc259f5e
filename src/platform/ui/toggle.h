// A toggle: a click flips it on or off; its check mark shows when on.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/ui_event.h"

namespace sb {

class Object;

class Toggle : public Component, public PointerHandler {
  SB_COMPONENT(Toggle)
  SB_POINTER_EVENTS(Toggle)
 public:
  bool interactable = true;
  /// Shown while on.
  Ref<Object> graphic;
  UiBoolEvent onValueChanged;

  bool isOn() const { return isOn_; }
  /// Raises onValueChanged when the state changes.
  void setIsOn(bool on);
  void setIsOnWithoutNotify(bool on);

  void awake() override { showGraphic(); }
  void onPointerClick(const PointerEventData& e) override;

 private:
  void showGraphic();
  bool isOn_ = true;
};

}  // namespace sb
