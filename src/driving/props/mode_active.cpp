// Hides the overlay screen and switches off the animator on its own object.
#include "driving/props/mode_active.h"

#include "platform/anim/animator.h"
#include "platform/core/object.h"

void ModeActive::declareOperations(sb::OperationBuilder<ModeActive>& ops) {
  ops.add("NoTouchOff", &ModeActive::NoTouchOff);
}

void ModeActive::NoTouchOff() {
  if (sb::Object* s = screen.get()) s->setActive(false);
  if (sb::Animator* a = getComponent<sb::Animator>()) a->setEnabled(false);
}
