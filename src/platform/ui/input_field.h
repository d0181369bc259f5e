// A one-line text input: focused by a click, fed typed text by the window, ended by Return or losing focus.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/ui_event.h"

namespace sb {

class Text;

class InputField : public Component, public PointerHandler {
  SB_COMPONENT(InputField)
  SB_POINTER_EVENTS(InputField)
 public:
  /// Characters (not bytes) kept at most; 0 is no limit.
  int characterLimit = 0;
  bool interactable = true;
  /// Shows the text; the placeholder is enabled while the text is empty.
  Ref<Text> textComponent, placeholder;
  UiStringEvent onValueChanged;
  UiStringEvent onEndEdit;

  const std::string& text() const { return text_; }
  /// Cut to the limit; raises onValueChanged when the text changes.
  void setText(std::string text);
  void setTextWithoutNotify(std::string text);
  bool isFocused() const { return focused_; }

  /// Takes the keyboard focus (from any other field).
  void activateInputField();
  /// Gives the focus up and raises onEndEdit; nothing when not focused.
  void deactivateInputField();
  /// Typed text; a line break ends the edit, other control characters are dropped.
  void typeText(std::string_view typed);

  void awake() override { sync(); }
  void update() override;
  void onDisable() override { deactivateInputField(); }
  void onPointerClick(const PointerEventData& e) override;

 private:
  void sync();
  std::string text_;
  bool focused_ = false;
};

}  // namespace sb
