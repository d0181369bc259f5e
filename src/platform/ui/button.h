// A button: raises onClick when the pointer is pressed and released over it while it can be pressed.
#pragma once

#include "platform/core/component.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/ui_event.h"

namespace sb {

class Button : public Component, public PointerHandler {
  SB_COMPONENT(Button)
  SB_POINTER_EVENTS(Button)
 public:
  bool interactable = true;
  UiEvent onClick;

  /// Enabled on an active object, interactable, and no canvas group above makes it non-interactable or
  /// lets raycasts through.
  bool isPressable() const;
  /// Held down by a pointer (the renderer draws the pressed look).
  bool pressed() const { return pressed_ && isPressable(); }
  bool hovered() const { return hovered_; }
  /// Clicks taken so far (the play harness checks that a press landed).
  int clickCount() const { return clicks_; }
  /// A click from elsewhere than the pointer (a key shortcut): counted and raised as a pointer click is.
  void click();

  void onDisable() override;
  void onPointerDown(const PointerEventData& e) override;
  void onPointerUp(const PointerEventData& e) override;
  void onPointerClick(const PointerEventData& e) override;
  void onPointerEnter(const PointerEventData& e) override;
  void onPointerExit(const PointerEventData& e) override;

 private:
  bool pressed_ = false, hovered_ = false;
  int clicks_ = 0;
};

}  // namespace sb
