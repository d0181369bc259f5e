// A car-wash pop-up's opening and closing.
#include "carwash/menu.h"

#include <algorithm>

#include "carwash/level_transition.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/ui/canvas_group.h"

// Opens and closes a pop-up through one coroutine, animate(), which drives the look from 0 to 1 or
// back and then calls MenuOpened() or MenuClosed(). Input is blocked from the start of either
// movement until that final call.
void Menu::declareOperations(sb::OperationBuilder<Menu>& ops) {
  ops.add("OpenMenu", &Menu::OpenMenu)
      .add("CloseMenu", &Menu::CloseMenu)
      .add("MenuOpened", &Menu::MenuOpened)
      .add("MenuClosed", &Menu::MenuClosed);
}

void Menu::OpenMenu() {
  LevelTransition::SetBlockAll(engine(), true);
  closing_ = false;
  object().setActive(true);
  // Stops a closing still under way, which would otherwise end in MenuClosed() and hide the pop-up
  // again.
  stopAllCoroutines();
  setLook(0);
  startCoroutine(animate(true));
}

void Menu::CloseMenu() {
  LevelTransition::SetBlockAll(engine(), true);
  // A hidden pop-up has nothing to animate, so it goes straight to the end state, which also lifts
  // the block set above.
  if (!object().activeInHierarchy()) {
    MenuClosed();
    return;
  }
  closing_ = true;
  stopAllCoroutines();
  startCoroutine(animate(false));
}

void Menu::MenuOpened() { LevelTransition::SetBlockAll(engine(), false); }

void Menu::MenuClosed() {
  LevelTransition::SetBlockAll(engine(), false);
  closing_ = false;
  object().setActive(false);
}

sb::Co Menu::animate(bool opening) {
  // Unscaled, so a pop-up also opens while the wash is frozen.
  for (float t = 0; t < animationSeconds; t += time().unscaledDeltaTime()) {
    setLook(opening ? t / animationSeconds : 1 - t / animationSeconds);
    co_await sb::NextFrame{};
  }
  setLook(opening ? 1.f : 0.f);
  if (opening)
    MenuOpened();
  else
    MenuClosed();
}

void Menu::setLook(float t) {
  t = std::clamp(t, 0.f, 1.f);
  auto* group = getComponent<sb::CanvasGroup>();
  if (!group) group = &object().addComponent<sb::CanvasGroup>();
  group->alpha = t;
  if (sb::Object* holder = object().findChild("AnimationHolder")) {
    // Grows from 0.8 to full size; a look of 0.4 gives 0.88.
    const float s = 0.8f + 0.2f * t;
    holder->transform().setLocalScale({s, s, 1});
  }
}
