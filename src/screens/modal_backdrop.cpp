// The backdrop follows its panel in and out.
#include "screens/modal_backdrop.h"

#include "platform/core/object.h"

void ModalBackdrop::onEnable() {
  if (sb::Object* o = backdrop.get()) o->setActive(true);
}

void ModalBackdrop::onDisable() {
  if (sb::Object* o = backdrop.get()) o->setActive(false);
}
