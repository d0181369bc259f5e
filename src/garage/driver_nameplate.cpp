// Driver and button captions that follow what they name.
#include "garage/driver_nameplate.h"

#include "garage/charactercustomization.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/ui/text.h"

// The index is read from the screen every frame, so a change of driver needs no signal. With three
// names, an index of 3 or -1 blanks the label.
void DriverNameplate::update() {
  const Charactercustomization* s = screen.get();
  sb::Text* text = getComponent<sb::Text>();
  if (!s || !text) return;
  const int i = s->Character_Index;
  text->text = i >= 0 && i < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(i)] : "";
}

// Without a parent the label keeps its last text.
void NameCaption::update() {
  sb::Text* text = getComponent<sb::Text>();
  sb::Transform* parent = transform().parent();
  if (text && parent) text->text = parent->object().name();
}
