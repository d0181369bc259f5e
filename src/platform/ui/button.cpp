// Button press state and clicks.
#include "platform/ui/button.h"

#include "platform/core/object.h"
#include "platform/ui/canvas_group.h"

namespace sb {

// Press and hover are plain flags, while pointer clicks and shortcut clicks share click(), which
// counts and raises onClick only while isPressable() holds.
bool Button::isPressable() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  const GroupState g = groupStateOf(object());
  return g.interactable && g.blocksRaycasts;
}

// A disabled component is sent no pointer events, so a held press would otherwise still be set
// when it returns.
void Button::onDisable() { pressed_ = hovered_ = false; }

void Button::onPointerDown(const PointerEventData&) { pressed_ = true; }
void Button::onPointerUp(const PointerEventData&) { pressed_ = false; }
void Button::onPointerEnter(const PointerEventData&) { hovered_ = true; }
void Button::onPointerExit(const PointerEventData&) { hovered_ = false; }

void Button::onPointerClick(const PointerEventData&) { click(); }

void Button::click() {
  if (!isPressable()) return;
  ++clicks_;
  onClick.invoke();
}

}  // namespace sb
