// KeyShortcut: a key press becomes the button's click when nothing covers the button.
#include "platform/ui/key_shortcut.h"

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/rect_transform.h"

namespace sb {

bool KeyShortcut::reachable() const {
  const Button* b = getComponent<Button>();
  const RectTransform* rt = getComponent<RectTransform>();
  if (!b || !rt || !b->isPressable()) return false;
  const Vector2 c = rt->screenRect().center();
  if (c.x < 0 || c.y < 0 || c.x >= engine().screenWidth() || c.y >= engine().screenHeight()) return false;
  // The click must land on this very object; a hit on a child counts when the event climbs from it
  // to here.
  return engine().service<EventSystem>().receiverAt(c, kPointerClick) == &object();
}

void KeyShortcut::update() {
  const Input& in = input();
  Key pressed = Key::None;
  // When both keys go down in one frame only the main key is considered, even if it is already
  // taken.
  if (key != Key::None && in.getKeyDown(key)) pressed = key;
  else if (altKey != Key::None && in.getKeyDown(altKey)) pressed = altKey;
  if (pressed == Key::None) return;
  auto& events = engine().service<EventSystem>();
  if (events.keyTaken(pressed) || !reachable()) return;
  // Taken before the click runs, so a shortcut updated later this frame, such as one the click has
  // just uncovered, cannot use the same press.
  events.takeKey(pressed);
  if (Button* b = getComponent<Button>()) b->click();
}

}  // namespace sb
