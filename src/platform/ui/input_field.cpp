// Input field text, limits and focus.
#include "platform/ui/input_field.h"

#include "platform/core/engine.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"

namespace sb {

namespace {
// In UTF-8 the bytes after a character's first have the form 10xxxxxx, so the mask leaves 0x80 for
// them alone.
bool continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

/// Cuts `s` after `limit` UTF-8 characters.
void cutToCharacters(std::string& s, int limit) {
  if (limit <= 0) return;
  int count = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (continuation(s[i])) continue;
    // Compares the count before this character: with a limit of 2, the third lead byte finds 2 and
    // the cut falls at its index, so no character is split.
    if (count++ == limit) {
      s.resize(i);
      return;
    }
  }
}
}  // namespace

void InputField::setText(std::string text) {
  const std::string before = text_;
  setTextWithoutNotify(std::move(text));
  // Compared after the cut, so typing into a full field raises nothing.
  if (text_ != before) onValueChanged.invoke(text_);
}

void InputField::setTextWithoutNotify(std::string text) {
  cutToCharacters(text, characterLimit);
  text_ = std::move(text);
  sync();
}

void InputField::sync() {
  if (Text* t = textComponent.get()) t->text = text_;
  if (Text* p = placeholder.get()) p->setEnabled(text_.empty());
}

void InputField::activateInputField() {
  if (focused_ || !interactable || !isActiveAndEnabled()) return;
  focused_ = true;
  engine().service<EventSystem>().focus(*this);
}

void InputField::deactivateInputField() {
  if (!focused_) return;
  // Cleared before the calls below, so an onEndEdit handler that disables or deactivates this
  // field stops at the guard instead of ending the edit twice.
  focused_ = false;
  if (EventSystem* es = engine().findService<EventSystem>()) es->releaseFocus(*this);
  onEndEdit.invoke(text_);
}

void InputField::typeText(std::string_view typed) {
  if (!focused_) return;
  std::string next = text_;
  for (char c : typed) {
    if (c == '\n' || c == '\r') {
      // Stored first so that onEndEdit carries the text typed before the break; whatever follows
      // the break is dropped.
      setText(std::move(next));
      deactivateInputField();
      return;
    }
    // The unsigned cast keeps UTF-8 bytes from 0x80 up, which would be negative where char is
    // signed.
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) next.push_back(c);
  }
  setText(std::move(next));
}

void InputField::update() {
  if (!focused_) return;
  if (input().getKeyDown(Key::Backspace) && !text_.empty()) {
    // Removes a whole character: for C3 A9 the loop drops A9, then the last pop drops C3.
    std::string next = text_;
    while (!next.empty() && continuation(next.back())) next.pop_back();
    if (!next.empty()) next.pop_back();
    setText(std::move(next));
  }
  if (input().getKeyDown(Key::Return)) deactivateInputField();
}

void InputField::onPointerClick(const PointerEventData&) {
  if (groupStateOf(object()).interactable) activateInputField();
}

}  // namespace sb
