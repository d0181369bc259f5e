// Toggle state and its check mark.
#include "platform/ui/toggle.h"

#include "platform/core/object.h"
#include "platform/ui/canvas_group.h"

namespace sb {

// Holds an on/off state flipped by clicks or code, updating its mark before listeners run. Setting
// the current state again returns early, so listeners hear only changes.
void Toggle::setIsOn(bool on) {
  if (on == isOn_) return;
  setIsOnWithoutNotify(on);
  onValueChanged.invoke(on);
}

void Toggle::setIsOnWithoutNotify(bool on) {
  isOn_ = on;
  showGraphic();
}

void Toggle::showGraphic() {
  if (Object* g = graphic.get()) g->setActive(isOn_);
}

void Toggle::onPointerClick(const PointerEventData&) {
  if (!interactable || !isActiveAndEnabled() || !groupStateOf(object()).interactable) return;
  setIsOn(!isOn_);
}

}  // namespace sb
