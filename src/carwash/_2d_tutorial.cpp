// The car wash's help pointer.
#include "carwash/_2d_tutorial.h"

#include "platform/anim/animator.h"
#include "platform/core/object.h"

void _2DTutorial::HideTutorial() {
  // The hand stays in the scene so it can be found again; its animator takes it off the screen.
  if (auto* anim = getComponent<sb::Animator>(); anim && anim->hasParameter("Hide")) anim->setTrigger("Hide");
}
